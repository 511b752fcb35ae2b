#pragma once
// sonda_servidor: whether a PostgreSQL server answers at all, in a bounded
// time and without signing in. A new connection to the server's address
// carries a GSSENCRequest, which the server answers with one byte ("N", or
// "G" where it encrypts with GSSAPI) before anything else, and which it
// forgets without a line in its log when the connection then closes. A server
// whose processes are stopped, or a link that swallows packets, gives no
// byte in time; the kernel at the other end may still have taken the
// connection, which is why a bare connect proves nothing.
//
// Blocking, bounded by the time given: for a thread that may wait (the
// socket's watcher) or a wait the window can afford (half a second).

#include <sys/socket.h>

#include <QByteArray>
#include <chrono>

namespace sonda_servidor {

// A server's address, as the connection's socket reached it.
struct Direccion {
  sockaddr_storage direccion{};
  socklen_t largo = 0;
  bool Valida() const { return largo > 0; }
};

// The other end of a connected socket; not Valida for a socket that is not
// (closed, or -1).
Direccion DelPar(int socket);

// The bytes of the request: its length (8) and the GSSENCRequest code, in
// network order.
QByteArray Pedido();

// What the server at the address did within plazo: Contesta (a byte, or it
// closed the connection itself), Rechaza (the connection refused or broken:
// nothing listens there, which is known at once), or Calla (nothing came).
enum class Respuesta { Contesta, Rechaza, Calla };
Respuesta Preguntar(const Direccion& servidor, std::chrono::milliseconds plazo);

}  // namespace sonda_servidor
