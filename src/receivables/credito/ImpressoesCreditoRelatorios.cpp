#include "receivables/credito/ImpressoesCredito.h"

#include "platform/ui/Mensagens.h"
#include "receivables/receber/AcoesReceber.h"

namespace zv::receber {

bool imprimeReceberCliente(int, bool)
{
    zv::mensagens().informa(mensagemIndisponivel());
    return false;
}

bool imprimeItensVendidos(QWidget*, int, const QString&, const QStringList&)
{
    zv::mensagens().informa(mensagemIndisponivel());
    return false;
}

} // namespace zv::receber
