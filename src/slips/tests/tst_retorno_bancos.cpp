// Banco do Nordeste, Santander, Sicredi and Sicoob: a slip issued here, sent in a remittance and
// answered by the bank's return file (its number and document taken from the remittance, at the
// return's own positions) settles its own instalment through the automatic settlement, and not
// the other instalment of the same sale.
#include "QuitacaoRetornoTeste.h"

#include <QTemporaryDir>
#include <ostream>
#include <tuple>

using namespace zv::boletos;

namespace {

// A line of `largura` blanks with `texto` written from position `inicio` (1-based) on.
struct LinhaDeRetorno {
    explicit LinhaDeRetorno(int largura) : texto(largura, ' ') {}
    LinhaDeRetorno& poe(int inicio, const QByteArray& t)
    {
        texto.replace(inicio - 1, t.size(), t);
        return *this;
    }
    QByteArray texto;
};

// Where each bank's return keeps what the settlement reads (the remittance's fields it answers).
struct Leiaute {
    int banco;
    const char* numero;     // the bank's code at 1-3 of a 240 file
    bool c400;
    int remessaNumero[2];   // the slip number and its digit in the remittance's title record
    int retornoNumero;      // where the return carries them
    int remessaDocumento[2];
    int retornoDocumento;
    int vencimento, valor, tarifa; // the return's due date, value and fee
};

void PrintTo(const Leiaute& l, std::ostream* os) { *os << l.numero; }

QByteArray valor15(const char* centavos) { return QByteArray(centavos).rightJustified(15, '0'); }

// The bank's return of `titulo` (a title record of the remittance) paid on 09/04/2026: 100,00
// without interest, fee 1,50.
QByteArray retornoPago(const Leiaute& l, const QByteArray& titulo)
{
    const QByteArray numero = titulo.mid(l.remessaNumero[0] - 1, l.remessaNumero[1] - l.remessaNumero[0] + 1);
    const QByteArray documento = titulo.mid(l.remessaDocumento[0] - 1, l.remessaDocumento[1] - l.remessaDocumento[0] + 1);
    QByteArray r;
    if (l.c400) {
        r += LinhaDeRetorno(400).poe(1, "02RETORNO01COBRANCA").poe(77, "004B.DO NORDESTE").poe(395, "000001").texto + "\r\n";
        r += LinhaDeRetorno(400)
                 .poe(1, "1").poe(l.retornoNumero, numero).poe(109, "06").poe(111, "090426").poe(l.retornoDocumento, documento)
                 .poe(l.vencimento, "100426").poe(l.valor, valor15("10000").right(13)).poe(l.tarifa, valor15("150").right(13))
                 .poe(254, valor15("10000").right(13)).poe(267, QByteArray(13, '0')).poe(395, "000002")
                 .texto
             + "\r\n";
        r += LinhaDeRetorno(400).poe(1, "9201004").poe(395, "000003").texto + "\r\n";
        return r;
    }
    const QByteArray b(l.numero);
    r += LinhaDeRetorno(240).poe(1, b + "00000").poe(143, "2").texto + "\r\n";
    r += LinhaDeRetorno(240).poe(1, b + "00011T01").texto + "\r\n";
    r += LinhaDeRetorno(240)
             .poe(1, b + "0001300001T 06").poe(l.retornoNumero, numero).poe(l.retornoDocumento, documento)
             .poe(l.vencimento, "10042026").poe(l.valor, valor15("10000")).poe(l.tarifa, valor15("150"))
             .texto
         + "\r\n";
    r += LinhaDeRetorno(240)
             .poe(1, b + "0001300002U 06").poe(18, valor15("0")).poe(78, valor15("10000")).poe(93, valor15("9850"))
             .poe(138, "0904202610042026")
             .texto
         + "\r\n";
    r += LinhaDeRetorno(240).poe(1, b + "00015").texto + "\r\n";
    r += LinhaDeRetorno(240).poe(1, b + "99999").texto + "\r\n";
    return r;
}

class RetornoBancos : public QuitacaoRetornoTeste, public ::testing::WithParamInterface<Leiaute> {
protected:
    void SetUp() override
    {
        QuitacaoRetornoTeste::SetUp();
        contasDosQuatroBancos();
    }
};

TEST_P(RetornoBancos, BoletoEmitidoRemetidoERetornadoQuitaASuaParcela)
{
    const Leiaute l = GetParam();
    const TBanco conta = banco(l.banco);
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, pagador(), 0);
    // Both instalments carry slips of their own; only the first is answered as paid.
    for (const auto& [documento, valor, vencimento] :
         {std::tuple{"2001-1", "100", QDate(2026, 4, 10)}, std::tuple{"2001-2", "50", QDate(2026, 5, 10)}}) {
        TBoleto b = boleto(conta, valor, QString::fromLatin1(documento), vencimento);
        TNEGBoleto::EmiteBoleto(db(), *c, b, 0, 7, [this, documento](const QString& numero) {
            sql(QStringLiteral("UPDATE Parcela SET dsBoleto = :n WHERE dsDocumento = :d"),
                {{"n", numero}, {"d", QString::fromLatin1(documento)}});
        });
    }
    const QString numero = c->ListadeBoletos.first().NossoNumero;

    const QString remessa = TNEGBoleto::GerarArquivoRemessa(*c, conta, false, false, true);
    QByteArray titulo;
    for (const QByteArray& linha : le(remessa).split('\n'))
        if ((l.c400 && linha.startsWith('1')) || (!l.c400 && linha.size() > 14 && linha.at(13) == 'P')) {
            titulo = linha;
            break;
        }
    ASSERT_FALSE(titulo.isEmpty());

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("retorno.ret"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(retornoPago(l, titulo));
    f.close();
    quitaPeloRetorno(conta, arquivo, numero);
}

// Remittance title record → return: Banco do Nordeste 63-70 → 63-70 and 111-120 → 117-126;
// Santander P 45-57 → T 41-53 and 63-77 → 55-69; Sicredi P 38-57 → T 38-57; Sicoob P 38-47 → T 38-47.
INSTANTIATE_TEST_SUITE_P(QuatroBancos, RetornoBancos,
                         ::testing::Values(Leiaute{4, "004", true, {63, 70}, 63, {111, 120}, 117, 147, 153, 176},
                                           Leiaute{33, "033", false, {45, 57}, 41, {63, 77}, 55, 70, 78, 194},
                                           Leiaute{748, "748", false, {38, 57}, 38, {63, 77}, 59, 74, 82, 199},
                                           Leiaute{756, "756", false, {38, 47}, 38, {63, 77}, 59, 74, 82, 199}),
                         [](const ::testing::TestParamInfo<Leiaute>& i) { return std::string("Banco") + i.param.numero; });

} // namespace
