#include "entrada/Veiculo.h"

#include "core/Erro.h"

bool TVeiculo::salvarVeiculo(const QList<TVeiculo>&)
{
    throw zv::Erro(QStringLiteral("Não implementado"));
}

QString TVeiculo::retornarObservacaoVeiculo(const TVeiculo&)
{
    throw zv::Erro(QStringLiteral("Não implementado"));
}
