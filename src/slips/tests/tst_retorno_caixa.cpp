// A Caixa (SIGCB) slip issued here, sent in a remittance and answered by the bank's return file
// settles its own instalment through the automatic settlement.
#include "QuitacaoRetornoTeste.h"
#include "slips/motor/CampoCnab.h"

#include <QTemporaryDir>

using namespace zv::boletos;
using zv::boletos::cnab::Linha;

namespace {

// The return is built from the remittance's own bytes: number and document are cut out of segment
// P rather than typed in, so the settlement is tested on what was really sent.
class RetornoCaixa : public QuitacaoRetornoTeste {
protected:
    // The bank's answer to the remittance's segment P: a SIGCB return with that title paid.
    static QByteArray retornoPago(const QByteArray& segmentoP)
    {
        // One day before the due date of 10/04/2026, so the amount paid is the plain 100,00.
        const QDate pagamento(2026, 4, 9);
        const zv::Currency valor = zv::Currency::deTexto(QStringLiteral("100"));
        QByteArray r;
        r += Linha().n(QStringLiteral("104"), 3).zeros(4).a(QStringLiteral("0"), 1).brancos(134).a(QStringLiteral("2"), 1)
                 .brancos(97).fecha(240);
        r += Linha().n(QStringLiteral("104"), 3).n(1, 4).a(QStringLiteral("1"), 1).brancos(232).fecha(240);
        // Segment T: the number moves from 41-57 of segment P to 40-56 here, and the first 11
        // characters of the document from 63-73 to 59-69. The due date falls at 74-81, the value
        // at 82-96 and the fee at 199-213. Positions follow from the widths before them, so
        // changing one run of blanks shifts the fields after it.
        r += Linha()
                 .n(QStringLiteral("104"), 3).n(1, 4).a(QStringLiteral("3"), 1).n(1, 5).a(QStringLiteral("T"), 1).brancos(1)
                 .n(QStringLiteral("06"), 2).zeros(22).a(QString::fromLatin1(segmentoP.mid(40, 17)), 17).brancos(1)
                 .a(QStringLiteral("1"), 1).a(QString::fromLatin1(segmentoP.mid(62, 11)), 11).brancos(4).d(QDate(2026, 4, 10), 8)
                 .v(valor, 15).brancos(102).v(zv::Currency::deTexto(QStringLiteral("1,50")), 15).brancos(27)
                 .fecha(240);
        // Segment U repeats the 100,00 at 78-92 and 93-107, with the fee not deducted, then gives
        // the payment date at 138-145 and the following day at 146-153.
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
    // Writes the issued number to the instalment, which links the two before the return is
    // settled.
    TNEGBoleto::EmiteBoleto(db(), *c, b, 0, 7, [this](const QString& numero) {
        sql(QStringLiteral("UPDATE Parcela SET dsBoleto = :n WHERE dsDocumento = '2001-1'"), {{"n", numero}});
    });
    const QString numero = c->ListadeBoletos.last().NossoNumero;
    ASSERT_EQ(numero, QStringLiteral("24000000000000001"));

    // The remittance keeps the 17-digit number at 41-57 and the document at 63-73.
    const QString remessa = TNEGBoleto::GerarArquivoRemessa(*c, conta, false, false, true);
    QByteArray segmentoP;
    // The size test must come first, because at(13) needs a line that long.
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
    // Closing flushes the content to disk before the settlement opens the file by its path.
    f.close();
    quitaPeloRetorno(conta, arquivo, numero);
}

} // namespace
