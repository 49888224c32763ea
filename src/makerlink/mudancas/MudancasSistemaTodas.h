#pragma once
#include "makerlink/mudancas/MudancasSistema.h"

#include <QGroupBox>

class QDateEdit;

// The user's messages of a period, newest first (toolbar "Alertas do sistema", configuration item
// "Histórico das Versões"): the last 365 days by the workstation's clock, every message at first.
// The period runs from the start of "De" to the end of "a".
class TFormMudancasSistemaTodas : public TBaseMudancasSistema {
    Q_OBJECT
public:
    explicit TFormMudancasSistemaTodas(int cdUsuario, QWidget* parent = nullptr);

    QGroupBox* GbPeriodo;
    QDateEdit* DtpDe;
    QDateEdit* DtpA;

protected:
    QList<MensagensSistema::Mudanca> consulta(MensagensSistema::Leitura leitura) const override;
};
