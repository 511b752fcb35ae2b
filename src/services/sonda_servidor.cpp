/*
 * Asks the server at an address whether anything answers, within one deadline shared by the
 * connection and the reply. Preguntar opens a non-blocking socket held by Descriptor, so each
 * return closes it; connects, waits with Esperar until it can write, sends Pedido's eight bytes,
 * then waits for something to read. An error or refusal gives Rechaza, a deadline passed in either
 * wait gives Calla, and a read that returns gives Contesta. DelPar takes the address from a socket
 * that is already connected.
 */
#include "services/sonda_servidor.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QtEndian>
#include <cerrno>

namespace sonda_servidor {

namespace {

constexpr quint32 kCodigoGssEnc = 80877104;

using Reloj = std::chrono::steady_clock;

// Waits for the events on the socket until the moment; false when it passed.
bool Esperar(int socket, short eventos, Reloj::time_point hasta) {
  // The time left is worked out again on each pass, so a poll cut short by a signal (EINTR) goes
  // on with what remains: a 400 ms wait interrupted at 150 ms polls again for about 250.
  for (;;) {
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(hasta - Reloj::now());
    // Under one millisecond left truncates to 0 and counts as passed.
    if (resta.count() <= 0) return false;
    pollfd espera{socket, eventos, 0};
    const int listos = ::poll(&espera, 1, static_cast<int>(resta.count()));
    // Errors and hang-ups also make poll report the socket as ready; the caller learns which
    // through SO_ERROR or recv.
    if (listos > 0) return true;
    if (listos < 0 && errno != EINTR) return false;
  }
}

// Copying is deleted so that the descriptor is closed exactly once.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Direccion DelPar(int socket) {
  Direccion par;
  if (socket < 0) return par;
  // getpeername fails on a socket that is not connected; largo then stays 0 and the address is not
  // Valida.
  socklen_t largo = sizeof(par.direccion);
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&par.direccion), &largo) == 0)
    par.largo = largo;
  return par;
}

QByteArray Pedido() {
  QByteArray pedido(8, '\0');
  qToBigEndian<quint32>(8, pedido.data());
  qToBigEndian<quint32>(kCodigoGssEnc, pedido.data() + 4);
  return pedido;
}

Respuesta Preguntar(const Direccion& servidor, std::chrono::milliseconds plazo) {
  if (!servidor.Valida()) return Respuesta::Rechaza;
  // A slow connect uses part of the plazo, and the reply gets only the rest.
  const Reloj::time_point hasta = Reloj::now() + plazo;
  const Descriptor sonda(
      ::socket(servidor.direccion.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (sonda.fd() < 0) return Respuesta::Rechaza;
  if (::connect(sonda.fd(), reinterpret_cast<const sockaddr*>(&servidor.direccion),
                servidor.largo) != 0) {
    // A non-blocking connect normally reports EINPROGRESS; one that completes at once (returns 0)
    // skips the wait.
    if (errno != EINPROGRESS && errno != EAGAIN) return Respuesta::Rechaza;
    if (!Esperar(sonda.fd(), POLLOUT, hasta)) return Respuesta::Calla;
    int error = 0;
    socklen_t largo = sizeof(error);
    // SO_ERROR holds the outcome of the pending connect: a refused one is non-zero, so Rechaza.
    if (::getsockopt(sonda.fd(), SOL_SOCKET, SO_ERROR, &error, &largo) != 0 || error != 0)
      return Respuesta::Rechaza;
  }
  const QByteArray pedido = Pedido();
  // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE; a partial send
  // also counts as Rechaza.
  if (::send(sonda.fd(), pedido.constData(), static_cast<size_t>(pedido.size()), MSG_NOSIGNAL) !=
      pedido.size())
    return Respuesta::Rechaza;
  if (!Esperar(sonda.fd(), POLLIN, hasta)) return Respuesta::Calla;
  char respuesta = 0;
  // recv returning 0, the server closing the connection, counts as an answer just like a byte;
  // only an error such as a reset is Rechaza.
  return ::recv(sonda.fd(), &respuesta, 1, 0) >= 0 ? Respuesta::Contesta : Respuesta::Rechaza;
}

}  // namespace sonda_servidor
