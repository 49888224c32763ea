#include "payables/recibos/ReciboLancamento.h"

namespace zv::pagar {

void ImprimeRecibo(QWidget*, const DadosReciboLancamento&) {}

QStringList textoRecibo40(const DadosReciboLancamento&)
{
    return {};
}

void ImprimeRecibo40(QWidget*, const DadosReciboLancamento&) {}

} // namespace zv::pagar
