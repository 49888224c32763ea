// A supplier-issued goods entry cancelled goes whole (launch, items, instalments, a return's
// credit), so the same document can be keyed again and saved once, with exact stock.
#include "aftersale/cancelamento/CancelamentoLancamento.h"

#include "frame/session/EstadoLogin.h"

#include "../../domain/tests/EntradaTeste.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace zv::posvenda;
using zv::teste::EntradaTeste;

namespace {

class CancelamentoEntrada : public EntradaTeste {
protected:
    // Invoice 100 of supplier 10: 4 units of product 1 at 25,00, left for later in two open
    // instalments of 50,00.
    TEntrada notaAPrazo()
    {
        TEntrada n = nota(QStringLiteral("100"), {item(1, 4, "25,00")});
        n.setopcaoFinanceiro(4);
        TFinanceiro f;
        f.setvlChequePrazo(moeda("100,00"));
        QList<TParcela> lista;
        for (int p = 1; p <= 2; ++p) {
            TParcela parcela;
            parcela.setlancamento(QStringLiteral("100"));
            parcela.setpessoa(pessoa());
            parcela.setparcela(QString::number(p));
            parcela.setdocumento(QStringLiteral("100-%1").arg(p));
            parcela.setvalor(moeda("50,00"));
            parcela.setvencimento(QDate(2026, 4, 16).addMonths(p - 1));
            lista.append(parcela);
        }
        f.setParcelas(lista);
        n.setFinanceiro(f);
        return n;
    }
    // Return 55 of customer 20: 3 units of product 2, with the customer's credit.
    TEntrada devolucao()
    {
        TEntrada n = nota(QStringLiteral("55"), {item(2, 3, "10,00", "FEIJAO")}, 2);
        n.setPessoa(pessoa(20));
        n.setcodigoExtornoComissao(5);
        return n;
    }
    Desfecho cancela(int item, const char* numero, int pessoa)
    {
        PedidoCancelamento p;
        p.grupo = Grupo::Entradas;
        p.item = item;
        p.lancamento = QString::fromLatin1(numero);
        p.cdPessoa = QString::number(pessoa);
        p.justificativa = QStringLiteral("Digitada errada");
        mensagens().responde({true});
        return cancelaLancamento(db(), p);
    }
    int linhas(const char* tabela, const char* numero, int pessoa, const char* status)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE dsLancamento = :n AND cdPessoa = :p AND dsStatus = :s")
                      .arg(QLatin1String(tabela)),
                  {{"n", QString::fromLatin1(numero)}, {"p", pessoa}, {"s", QString::fromLatin1(status)}})
            .toInt();
    }
};

} // namespace

TEST_F(CancelamentoEntrada, NotaComParcelasEDevolucaoComCreditoDigitadasDeNovo)
{
    const auto antes = EstadoLogin();
    EstadoLogin().cdUsuario = QStringLiteral("5");
    salvaComFinanceiro(notaAPrazo());
    salva(devolucao(), {}, true);
    ASSERT_EQ(linhas("Parcela", "100", 10, "C"), 2);
    ASSERT_EQ(linhas("Parcela", "55", 20, "Y"), 1);
    ASSERT_EQ(linhas("ImpressaoConferencia", "100", 10, "C"), 1);
    ASSERT_EQ(linhas("ImpressaoConferencia", "55", 20, "G"), 1);
    const double fisico1 = coluna("nrQtdReal", 1), contabil1 = coluna("nrQtdContab", 1);
    const double fisico2 = coluna("nrQtdReal", 2), contabil2 = coluna("nrQtdContab", 2);
    ASSERT_DOUBLE_EQ(fisico1, 14.0);
    ASSERT_DOUBLE_EQ(fisico2, 13.0);

    // Cancelled, each goes whole: launch, items, conference rows, instalments, the return's credit;
    // stock as before.
    ASSERT_EQ(cancela(0, "100", 10), Desfecho::Cancelado) << mensagens().textos().join(QStringLiteral("\n")).toStdString();
    ASSERT_EQ(cancela(2, "55", 20), Desfecho::Cancelado) << mensagens().textos().join(QStringLiteral("\n")).toStdString();
    for (const auto& [tabela, numero, pessoa, status] :
         {std::tuple{"Lancto", "100", 10, "C"}, std::tuple{"IteLcto", "100", 10, "C"}, std::tuple{"Parcela", "100", 10, "C"},
          std::tuple{"Lancto", "55", 20, "G"}, std::tuple{"IteLcto", "55", 20, "G"}, std::tuple{"Lancto", "55", 20, "Y"},
          std::tuple{"Parcela", "55", 20, "Y"}, std::tuple{"ImpressaoConferencia", "100", 10, "C"},
          std::tuple{"ImpressaoConferencia", "55", 20, "G"}})
        EXPECT_EQ(linhas(tabela, numero, pessoa, status), 0) << tabela << ' ' << numero;
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 10.0);
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), 10.0);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 10.0);
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 2), 10.0);

    // Keyed again: saved once, with the stock and the instalments of a single save.
    salvaComFinanceiro(notaAPrazo());
    salva(devolucao(), {}, true);
    EXPECT_EQ(linhas("IteLcto", "100", 10, "C"), 1);
    EXPECT_EQ(linhas("ImpressaoConferencia", "100", 10, "C"), 1);
    EXPECT_EQ(linhas("Parcela", "100", 10, "C"), 2);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT SUM(vlValor) FROM Parcela WHERE dsLancamento = '100'"))),
              moeda("100,00"));
    EXPECT_EQ(linhas("IteLcto", "55", 20, "G"), 1);
    EXPECT_EQ(linhas("Parcela", "55", 20, "Y"), 1);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), fisico1);
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), contabil1);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), fisico2);
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 2), contabil2);
    EstadoLogin() = antes;
}
