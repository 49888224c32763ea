// A Caixa (SIGCB) slip issued here, sent in a remittance and answered by the bank's return file
// settles its own instalment through the automatic settlement.
#include "MotorBoletoTeste.h"
#include "slips/motor/CampoCnab.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/retorno/BaixaAutomatica.h"
#include "slips/retorno/RetornoBancario.h"

#include <QTemporaryDir>

using namespace zv::boletos;
using zv::boletos::cnab::Linha;

namespace {

class RetornoCaixa : public MotorBoletoTeste {
protected:
    void SetUp() override
    {
        MotorBoletoTeste::SetUp();
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo) VALUES (1, 'VENDAS', 'C', 'S')"));
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdTipo, dtEmissao, nrParcelas, vlValor, "
                           "vlAcrescimo, vlDesconto) VALUES ('2001', 10, 'E', 1, :e, 2, 150, 0, 0)"),
            {{"e", QDate(2026, 3, 1)}});
        for (const auto& [n, valor] : {std::pair{1, 100}, std::pair{2, 50}})
            sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, "
                               "vlAcrescimo, vlDesconto, vlAmortizado, dtVencimento) VALUES ('2001', 10, 'E', :d, :n, :v, 0, 0, 0, :venc)"),
                {{"d", QStringLiteral("2001-%1").arg(n)}, {"n", n}, {"v", valor}, {"venc", QDate(2026, 4, 10).addMonths(n - 1)}});
        sql(QStringLiteral("INSERT INTO Conta (cdConta, cdBanco, nrConta, nrAgencia, ativo) VALUES (50, 104, '123456', 1234, 1)"));
    }

    // The bank's answer to the remittance's segment P: a SIGCB return with that title paid.
    static QByteArray retornoPago(const QByteArray& segmentoP)
    {
        const QDate pagamento(2026, 4, 9);
        const zv::Currency valor = zv::Currency::deTexto(QStringLiteral("100"));
        QByteArray r;
        r += Linha().n(QStringLiteral("104"), 3).zeros(4).a(QStringLiteral("0"), 1).brancos(134).a(QStringLiteral("2"), 1)
                 .brancos(97).fecha(240);
        r += Linha().n(QStringLiteral("104"), 3).n(1, 4).a(QStringLiteral("1"), 1).brancos(232).fecha(240);
        r += Linha()
                 .n(QStringLiteral("104"), 3).n(1, 4).a(QStringLiteral("3"), 1).n(1, 5).a(QStringLiteral("T"), 1).brancos(1)
                 .n(QStringLiteral("06"), 2).zeros(22).a(QString::fromLatin1(segmentoP.mid(40, 17)), 17).brancos(1)
                 .a(QStringLiteral("1"), 1).a(QString::fromLatin1(segmentoP.mid(62, 11)), 11).brancos(4).d(QDate(2026, 4, 10), 8)
                 .v(valor, 15).brancos(102).v(zv::Currency::deTexto(QStringLiteral("1,50")), 15).brancos(27)
                 .fecha(240);
        r += Linha()
                 .n(QStringLiteral("104"), 3).n(1, 4).a(QStringLiteral("3"), 1).n(2, 5).a(QStringLiteral("U"), 1).brancos(1)
                 .n(QStringLiteral("06"), 2).zeros(60).v(valor, 15).v(valor, 15).zeros(30).d(pagamento, 8)
                 .d(pagamento.addDays(1), 8).brancos(87)
                 .fecha(240);
        r += Linha().n(QStringLiteral("104"), 3).n(1, 4).a(QStringLiteral("5"), 1).brancos(232).fecha(240);
        r += Linha().n(QStringLiteral("104"), 3).n(9999, 4).a(QStringLiteral("9"), 1).brancos(232).fecha(240);
        return r;
    }
};

TEST_F(RetornoCaixa, BoletoEmitidoRemetidoERetornadoQuitaASuaParcela)
{
    const TBanco conta = banco(104);
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, pagador(), 0);
    TBoleto b = boleto(conta, "100", QStringLiteral("2001-1"), QDate(2026, 4, 10));
    TNEGBoleto::EmiteBoleto(db(), *c, b, 0, 7, [this](const QString& numero) {
        sql(QStringLiteral("UPDATE Parcela SET dsBoleto = :n WHERE dsDocumento = '2001-1'"), {{"n", numero}});
    });
    const QString numero = c->ListadeBoletos.last().NossoNumero;
    ASSERT_EQ(numero, QStringLiteral("24000000000000001"));

    // The remittance keeps the 17-digit number at 41-57 and the document at 63-73.
    const QString remessa = TNEGBoleto::GerarArquivoRemessa(*c, conta, false, false, true);
    QByteArray segmentoP;
    for (const QByteArray& l : le(remessa).split('\n'))
        if (l.size() > 14 && l.at(13) == 'P')
            segmentoP = l;
    ASSERT_FALSE(segmentoP.isEmpty());
    EXPECT_EQ(segmentoP.mid(23, 17), QByteArray("12345600000000000"));
    EXPECT_EQ(segmentoP.mid(40, 17), numero.toLatin1());
    EXPECT_EQ(segmentoP.mid(62, 15), QByteArray("2001-1         "));

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("retorno-caixa.ret"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(retornoPago(segmentoP));
    f.close();
    auto leitor = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, std::nullopt, 0);
    const QList<TRegistroRetorno> registros = TNEGBoleto::CarregaArquivoRetorno(*leitor, arquivo);
    ASSERT_EQ(registros.size(), 1);
    EXPECT_EQ(registros[0].nossoNumero, numero);
    EXPECT_EQ(registros[0].numeroDocumento, QStringLiteral("2001-1"));
    EXPECT_TRUE(registros[0].pago());

    QList<TituloRetorno> titulos;
    for (const TRegistroRetorno& r : registros) {
        TituloRetorno t;
        t.ocorrencia = r.ocorrencia;
        t.nossoNumero = r.nossoNumero;
        t.documento = r.numeroDocumento;
        t.dtVencimento = r.dtVencimento;
        t.dtOcorrencia = r.dtOcorrencia;
        t.valorDocumento = r.valorDocumento;
        t.valorDespesaCobranca = r.valorDespesaCobranca;
        t.valorJuros = r.valorJuros;
        titulos << t;
    }
    const QDate hoje(2026, 4, 13);
    ASSERT_EQ(carregaRetorno(db(), titulos, conta, QStringLiteral("TODOS"), arquivo, hoje).armazenados, 1);
    FiltroBaixa filtro;
    filtro.de = filtro.ate = hoje;
    filtro.cdBanco = QStringLiteral("104");
    const QList<RegistroRetorno> aBaixar = listaBaixa(db(), filtro);
    ASSERT_EQ(aBaixar.size(), 1);
    EXPECT_EQ(aBaixar[0].cdPessoa, 10);
    ContextoBaixa ctx;
    ctx.nrConta = QStringLiteral("123456");
    ctx.operador = 7;
    ctx.dtExecucao = hoje;
    const ResultadoBaixa res = baixaBoleto(db(), aBaixar[0], ctx);
    ASSERT_EQ(res.desfecho, DesfechoBaixa::Baixado) << res.motivo.toStdString();
    EXPECT_FALSE(um(QStringLiteral("SELECT dtPagamento FROM Parcela WHERE dsDocumento = '2001-1'")).isNull());
    EXPECT_TRUE(um(QStringLiteral("SELECT dtPagamento FROM Parcela WHERE dsDocumento = '2001-2'")).isNull());
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = '2001-1'"))),
              zv::Currency::deTexto(QStringLiteral("100")));
}

} // namespace
