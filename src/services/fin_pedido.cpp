/*
 * SIGTERM and SIGHUP reach the event loop through a socket pair shared in a file-wide array: the
 * handler writes the signal's number as one byte into one end, and a notifier on the other end
 * reads it and emits Pedido.
 */
#include "services/fin_pedido.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace {

// A signal handler may only write to a descriptor: the byte is the signal,
// read on the main thread's loop.
int tubo[2] = {-1, -1};

void AlRecibir(int senal) {
  const unsigned char byte = static_cast<unsigned char>(senal);
  [[maybe_unused]] const ssize_t escrito = ::write(tubo[0], &byte, 1);
}

void Instalar(int senal, void (*manejador)(int)) {
  struct sigaction accion = {};
  accion.sa_handler = manejador;
  sigemptyset(&accion.sa_mask);
  // System calls the signal interrupts resume rather than fail with EINTR.
  accion.sa_flags = SA_RESTART;
  ::sigaction(senal, &accion, nullptr);
}

}  // namespace

FinPedido::FinPedido(QObject* padre) : QObject(padre) {
  // When the pair cannot be made, no handler is installed and both signals keep their default
  // action.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tubo) != 0) return;
  aviso_ = new QSocketNotifier(tubo[1], QSocketNotifier::Read, this);
  connect(aviso_, &QSocketNotifier::activated, this, [this] {
    unsigned char byte = 0;
    if (::read(tubo[1], &byte, 1) == 1) emit Pedido(byte);
  });
  Instalar(SIGTERM, AlRecibir);
  Instalar(SIGHUP, AlRecibir);
}

FinPedido::~FinPedido() {
  // The default actions return before the descriptors close.
  Instalar(SIGTERM, SIG_DFL);
  Instalar(SIGHUP, SIG_DFL);
  if (tubo[0] >= 0) {
    ::close(tubo[0]);
    ::close(tubo[1]);
    tubo[0] = tubo[1] = -1;
  }
}
