#include "ConsultaImpFederais.h"

TFormConsultaImpFederais::TFormConsultaImpFederais(QWidget* owner, double, double, double, double, const QString&)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Detalhamento dos Impostos Federais"));
}
