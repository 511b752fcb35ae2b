#include "services/vigilante_socket.h"

#include <libpq-fe.h>
#include <sys/socket.h>

#include <QSqlDriver>
#include <QVariant>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "services/sonda_servidor.h"

namespace {

// A statement that has lasted kPrimeraSonda has its server asked whether it still
// answers at all, and again every kEntreSondas while it lasts; each question
// waits kPlazoSonda at most. A server waiting for a lock answers at once and
// the statement goes on to its bound; a silent one has its socket shut down
// within a second of the statement's start.
constexpr auto kPrimeraSonda = std::chrono::milliseconds(400);
constexpr auto kEntreSondas = std::chrono::milliseconds(1000);
constexpr auto kPlazoSonda = std::chrono::milliseconds(400);

}  // namespace

struct VigilanteSocket::Estado {
  std::mutex cerrojo;
  std::condition_variable cambio;
  int socket = -1;
  // Each Armar starts a new statement: a probe's answer about an older one
  // is dropped.
  quint64 armado = 0;
  std::chrono::steady_clock::time_point plazo;
  std::chrono::steady_clock::time_point sonda;
  bool disparado = false;
  bool fin = false;
  std::thread hilo;

  void Cortar() {
    // The statement's read returns at once, as if the server had gone.
    ::shutdown(socket, SHUT_RDWR);
    disparado = true;
    socket = -1;
  }

  void Vigilar() {
    std::unique_lock<std::mutex> bloqueo(cerrojo);
    while (!fin) {
      if (socket < 0) {
        cambio.wait(bloqueo);
        continue;
      }
      const quint64 este = armado;
      const auto hasta = std::min(plazo, sonda);
      cambio.wait_until(bloqueo, hasta);
      if (socket < 0 || armado != este) continue;
      const auto ahora = std::chrono::steady_clock::now();
      if (ahora >= plazo) {
        Cortar();
        continue;
      }
      if (ahora < sonda) continue;
      // Asked without the lock: the window's thread arms and disarms meanwhile.
      const int vigilado = socket;
      bloqueo.unlock();
      // A server that refuses the question is gone: the statement's read
      // says so by itself.
      const bool contesta =
          sonda_servidor::Preguntar(sonda_servidor::DelPar(vigilado), kPlazoSonda) !=
          sonda_servidor::Respuesta::Calla;
      bloqueo.lock();
      if (socket != vigilado || armado != este) continue;
      if (contesta)
        sonda = std::chrono::steady_clock::now() + kEntreSondas;
      else
        Cortar();
    }
  }
};

VigilanteSocket& VigilanteSocket::Instancia() {
  static VigilanteSocket vigilante;
  return vigilante;
}

VigilanteSocket::VigilanteSocket() : estado_(new Estado) {
  estado_->hilo = std::thread([this] { estado_->Vigilar(); });
}

VigilanteSocket::~VigilanteSocket() {
  {
    std::lock_guard<std::mutex> bloqueo(estado_->cerrojo);
    estado_->fin = true;
  }
  estado_->cambio.notify_one();
  estado_->hilo.join();
  delete estado_;
}

namespace {

PGconn* ConexionPg(const QSqlDatabase& base) {
  if (!base.isOpen() || !base.driver()) return nullptr;
  const QVariant manija = base.driver()->handle();
  // Qt names the handle's type after libpq's struct.
  if (!manija.isValid() ||
      (qstrcmp(manija.typeName(), "PGconn*") != 0 && qstrcmp(manija.typeName(), "pg_conn*") != 0))
    return nullptr;
  return *static_cast<PGconn* const*>(manija.constData());
}

}  // namespace

int VigilanteSocket::SocketDe(const QSqlDatabase& base) {
  PGconn* conexion = ConexionPg(base);
  return conexion ? PQsocket(conexion) : -1;
}

bool VigilanteSocket::Caida(const QSqlDatabase& base) {
  PGconn* conexion = ConexionPg(base);
  return conexion && PQstatus(conexion) == CONNECTION_BAD;
}

void VigilanteSocket::Armar(int socket, std::chrono::milliseconds limite) {
  {
    const auto ahora = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> bloqueo(estado_->cerrojo);
    estado_->socket = socket;
    ++estado_->armado;
    estado_->plazo = ahora + limite;
    estado_->sonda = ahora + kPrimeraSonda;
    estado_->disparado = false;
  }
  estado_->cambio.notify_one();
}

bool VigilanteSocket::Desarmar() {
  std::lock_guard<std::mutex> bloqueo(estado_->cerrojo);
  estado_->socket = -1;
  const bool disparado = estado_->disparado;
  estado_->disparado = false;
  return disparado;
}
