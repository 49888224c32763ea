#include "sales/pagamento/cheque/ValoresCheque.h"

#include "platform/core/Erro.h"
#include "platform/core/LimiteDinheiro.h"
#include "platform/core/LimiteNumero.h"
#include "sales/pagamento/cheque/GravacaoCheque.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <climits>
#include <utility>

namespace zv::vendas {

namespace {

struct TextoCheque {
    const char* campo;
    const QString* texto;
    int largura;
};

void verificaTextos(std::initializer_list<TextoCheque> textos, const QString& sufixo)
{
    // The stores write the texts trimmed.
    for (const TextoCheque& t : textos)
        zv::exigeTexto(t.texto->trimmed(), t.largura, QString::fromUtf8(t.campo) + sufixo);
}

} // namespace

void verificaCheque(const TCheque& c, int ordem)
{
    const QString sufixo = QStringLiteral(" do cheque %1").arg(ordem);
    zv::exigeDinheiro(c.valor, QStringLiteral("Valor") + sufixo, zv::Sinal::Positivo);
    zv::inteiroDoCampo(c.numeroBanco, QStringLiteral("Banco") + sufixo, 0, INT_MAX);
    verificaTextos({{"Número", &c.numeroCheque, 10},
                    {"Conta", &c.numeroConta, 15},
                    {"Agência", &c.agencia, 8},
                    {"Compensação", &c.compensacao, 3},
                    {"CPF/CNPJ", &c.CnpjTitular, 15},
                    {"Correntista", &c.nomeTitular, 35},
                    {"Telefone", &c.foneTitular, 35},
                    {"Observação", &c.observacao, 4000}},
                   sufixo);
}

void verificaCheque(const TDadosChequeCadastro& c)
{
    zv::exigeDinheiro(c.vlCheque, QStringLiteral("Valor"), zv::Sinal::Positivo);
    zv::exigeFaixa(c.vlPgto, QStringLiteral("Valor pago"), 0, double(zv::LimiteDinheiroReais));
    if (c.cdBanco < 0)
        zv::recusaFaixa(QStringLiteral("Banco"), c.cdBanco, 0, INT_MAX);
    if (c.cdTroca && *c.cdTroca < 0)
        zv::recusaFaixa(QStringLiteral("Banco de troca"), *c.cdTroca, 0, INT_MAX);
    verificaTextos({{"Número", &c.dsCheque, 10},
                    {"Conta", &c.nrConta, 15},
                    {"Agência", &c.dsAgencia, 8},
                    {"Compensação", &c.dsComp, 3},
                    {"CPF/CNPJ", &c.cpfCnpj, 15},
                    {"Correntista", &c.dsCorrentista, 35},
                    {"Telefone", &c.dsTel, 35},
                    {"Vendedor", &c.dsVendedor, 35},
                    {"Nota", &c.dsNota, 100},
                    {"Motivo da devolução", &c.dsAline, 20},
                    {"Observação", &c.dsMemo, 4000}},
                   QString());
}

} // namespace zv::vendas
