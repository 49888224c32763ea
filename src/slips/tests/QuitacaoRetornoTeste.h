/*
 * Takes one payment from a bank's return file to a settled instalment, checking the result of each
 * stage before the next uses it. SetUp() stores the sale, and quitaPeloRetorno() runs the engine's
 * reader, the load into table Retorno, the settlement list and baixaBoleto() in that order. The
 * stages are linked by the document 2001-1, customer 10 and a single date, so these must agree
 * between the seeds, the file and the filter.
 */
#pragma once
#include "MotorBoletoTeste.h"
#include "NomeadosTeste.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/retorno/BaixaAutomatica.h"
#include "slips/retorno/RetornoBancario.h"

// A sale of two instalments (2001-1: 100,00 due 10/04/2026, 2001-2: 50,00 due 10/05/2026) for the
// payer, and the pass a return file takes on the slip-pack screen: read by the engine for the
// account, loaded, listed for settlement and settled.
class QuitacaoRetornoTeste : public MotorBoletoTeste {
protected:
    void SetUp() override
    {
        MotorBoletoTeste::SetUp();
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo) VALUES (1, 'VENDAS', 'C', 'S')"));
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dtEmissao, nrParcelas, vlValor, "
                           "vlAcrescimo, vlDesconto) VALUES ('2001', 10, 'E', 1, :e, 2, 150, 0, 0)"),
            {{"e", QDate(2026, 3, 1)}});
        // The number n also sets the due date, 10/04/2026 plus n - 1 months, and the values 100
        // and 50 add up to the 150 of the launch.
        for (const auto& [n, valor] : {std::pair{1, 100}, std::pair{2, 50}})
            sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, "
                               "vlAcrescimo, vlDesconto, vlAmortizado, dtVencimento) VALUES ('2001', 10, 'E', :d, :n, :v, 0, 0, 0, :venc)"),
                {{"d", QStringLiteral("2001-%1").arg(n)}, {"n", n}, {"v", valor}, {"venc", QDate(2026, 4, 10).addMonths(n - 1)}});
        zv::teste::poeCentrosDaLoja(db());
        // Person 7 is the operator named in the settlement context below.
        zv::teste::poePessoas(db(), {7});
    }

    // The return file `arquivo` of the account, holding the payment of slip `numero` (instalment
    // 2001-1), settles that instalment and leaves 2001-2 open.
    void quitaPeloRetorno(const TBanco& conta, const QString& arquivo, const QString& numero)
    {
        using namespace zv::boletos;
        // The account number is the one given to ctx.nrConta, and the bank is that of the account
        // under test.
        sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, ativo) VALUES (50, :b, '123456', 1234, 1)"),
            {{"b", conta.numeroBanco().toInt()}});
        auto leitor = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, 0);
        const QList<TRegistroRetorno> registros = TNEGBoleto::CarregaArquivoRetorno(*leitor, arquivo);
        // A failed ASSERT leaves this method at once, which keeps registros[0] from being read on
        // an empty list; the calling test itself goes on.
        ASSERT_EQ(registros.size(), 1);
        EXPECT_EQ(registros[0].nossoNumero, numero);
        EXPECT_EQ(registros[0].numeroDocumento, QStringLiteral("2001-1"));
        EXPECT_EQ(registros[0].valorDocumento, zv::Currency::deTexto(QStringLiteral("100")));
        EXPECT_TRUE(registros[0].pago());

        const QList<TituloRetorno> titulos = titulosRetorno(registros);
        // One date serves as file date, as both ends of the filter and as execution date. With a
        // different file date the one-day filter would not list the record.
        const QDate hoje(2026, 4, 13);
        ASSERT_EQ(carregaRetorno(db(), titulos, conta, QStringLiteral("TODOS"), arquivo, hoje).armazenados, 1);
        FiltroBaixa filtro;
        filtro.de = filtro.ate = hoje;
        filtro.cdBanco = conta.numeroBanco();
        // The filter keeps its default status, ABaixar, so the record must still be waiting for
        // settlement to be listed.
        const QList<RegistroRetorno> aBaixar = listaBaixa(db(), filtro);
        ASSERT_EQ(aBaixar.size(), 1);
        EXPECT_EQ(aBaixar[0].cdPessoa, 10);
        ContextoBaixa ctx;
        ctx.nrConta = QStringLiteral("123456");
        ctx.operador = 7;
        ctx.dtExecucao = hoje;
        const ResultadoBaixa res = baixaBoleto(db(), aBaixar[0], ctx);
        ASSERT_EQ(res.desfecho, DesfechoBaixa::Baixado) << res.motivo.toStdString();
        // Checking both instalments shows that the payment reached 2001-1 by its full 100,00 and
        // did not spill over to the other one of the same launch.
        EXPECT_FALSE(um(QStringLiteral("SELECT dtPagamento FROM Parcela WHERE dsDocumento = '2001-1'")).isNull());
        EXPECT_TRUE(um(QStringLiteral("SELECT dtPagamento FROM Parcela WHERE dsDocumento = '2001-2'")).isNull());
        EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = '2001-1'"))),
                  zv::Currency::deTexto(QStringLiteral("100")));
    }
};
