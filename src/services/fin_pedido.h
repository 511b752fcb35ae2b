#pragma once
// FinPedido: SIGTERM and SIGHUP (a shutdown, a logout, the terminal that
// started the program closed) turned into the signal Pedido, delivered on the
// thread that made the object through its event loop, so that the program
// ends as it does when closed rather than at once. The handlers are the
// process's while the object lives; one object at a time.

#include <QObject>

class QSocketNotifier;

class FinPedido : public QObject {
  Q_OBJECT

 public:
  explicit FinPedido(QObject* padre = nullptr);
  ~FinPedido() override;

 signals:
  void Pedido(int senal);

 private:
  QSocketNotifier* aviso_ = nullptr;
};
