/*
 * Refuses a cheque whose values cannot be stored, by handing each one to a shared checker that
 * throws when it is out of bounds. The amount goes first, then the bank code, then the texts, so
 * the message names the first bad field met.
 */
#include "sales/pagamento/cheque/ValoresCheque.h"

#include "platform/core/ConfereDocumento.h"
#include "platform/core/LimiteNumero.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <climits>

namespace zv::vendas {

void verificaTextosCheque(std::initializer_list<TextoCheque> textos, const QString& sufixo)
{
    for (const TextoCheque& t : textos)
        zv::exigeTexto(t.texto->trimmed(), QString::fromUtf8(t.campo) + sufixo, t.largura);
}

void verificaCheque(const TCheque& c, int ordem)
{
    // With ordem 2 the amount is named "Valor do cheque 2" in the message.
    const QString sufixo = QStringLiteral(" do cheque %1").arg(ordem);
    zv::exigeDinheiro(c.valor, QStringLiteral("Valor") + sufixo, zv::Sinal::Positivo);
    zv::inteiroDoCampo(c.numeroBanco, QStringLiteral("Banco") + sufixo, 0, INT_MAX);
    verificaTextosCheque({{"Número", &c.numeroCheque, 10},
                          {"Conta", &c.numeroConta, 15},
                          {"Agência", &c.agencia, 8},
                          {"Compensação", &c.compensacao, 3},
                          {"CPF/CNPJ", &c.CnpjTitular, 15},
                          {"Correntista", &c.nomeTitular, 35},
                          {"Telefone", &c.foneTitular, 35},
                          {"Observação", &c.observacao, 4000}},
                         sufixo);
}

} // namespace zv::vendas
