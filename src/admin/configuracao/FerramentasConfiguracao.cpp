#include "configuracao/FerramentasConfiguracao.h"

// Placeholder bodies; the maintenance tools replace them.
namespace zv::admin {

QWidget* criaPainelAtualizacao(QWidget* pai)
{
    auto* p = new QWidget(pai);
    p->setObjectName(QStringLiteral("PnlAtualizacao"));
    return p;
}

QWidget* criaPainelChavesQuillon(QWidget* pai)
{
    auto* p = new QWidget(pai);
    p->setObjectName(QStringLiteral("PnlChavesQuillon"));
    return p;
}

std::optional<CertificadoEscolhido> EscolherCertificado(QWidget*) { return std::nullopt; }

bool confereSenhaTecnico(const QString&) { return false; }

} // namespace zv::admin
