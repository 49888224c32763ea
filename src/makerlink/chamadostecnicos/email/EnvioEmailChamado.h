#pragma once
#include "makerlink/chamadostecnicos/email/MensagemChamado.h"

class QWidget;

namespace zv::chamadostecnicos {

// The e-mail after a saved call. Only while the login's internet check found a connection
// (InternetConectada()); otherwise nothing happens and nothing is said. Without the store's mail
// account or its own address nothing is sent and the user is told (the call stays saved). Else
// the wait window "Enviando Email" shows, `registro` is disabled, the message goes out on a worker
// thread and, back on the user-interface thread, the window closes, the outcome box shows and
// `registro` is enabled again. Answers whether a send started.
bool EnviaEmailChamado(QWidget* registro, const CamposEmailChamado& campos);

} // namespace zv::chamadostecnicos
