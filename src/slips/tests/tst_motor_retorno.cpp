#include "MotorBoletoTeste.h"
#include "slips/motor/NEGBoleto.h"

#include <QTemporaryDir>

using namespace zv::boletos;

namespace {

class MotorRetorno : public MotorBoletoTeste {};

struct CasoRetorno {
    int banco;
    const char* arquivo;
    const char* numeros[3];
    const char* liquidacao; // the text of occurrence 06
};

QString linha(const TRegistroRetorno& r)
{
    return QStringList{r.nossoNumero,
                       r.numeroDocumento,
                       r.ocorrencia,
                       r.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                       r.dtOcorrencia.toString(QStringLiteral("dd/MM/yyyy")),
                       r.valorDocumento.formata(2),
                       r.valorDespesaCobranca.formata(2),
                       r.valorJuros.formata(2),
                       r.valorRecebido.formata(2),
                       r.dtCredito.toString(QStringLiteral("dd/MM/yyyy")),
                       r.pago() ? QStringLiteral("pago") : QStringLiteral("-")}
        .join(QLatin1Char('|'));
}

// Each bank's golden return gives its records in file order: the two slips of the remittance paid
// ("06"), with value, fee, interest and dates, and an entry confirmation that is not a payment.
TEST_F(MotorRetorno, RetornoDeCadaBancoDaOsRegistrosDoArquivo)
{
    const CasoRetorno casos[] = {
        {341, "retorno-341.ret", {"00000001", "00000002", "00000003"}, "06-Liquidação Normal"},
        {237, "retorno-237.ret", {"00000000001", "00000000002", "00000000003"}, "06-Liquidação Normal"},
        {1, "retorno-001.ret", {"12345670000000001", "12345670000000002", "12345670000000003"}, "06-Liquidação"},
        {47, "retorno-047.ret", {"00000001", "00000002", "00000003"}, "06-Liquidação"},
        {104, "retorno-104.ret", {"24000000000000001", "24000000000000002", "24000000000000003"}, "06-Liquidação"}};
    for (const CasoRetorno& caso : casos) {
        SCOPED_TRACE(caso.banco);
        auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(caso.banco), std::nullopt, 0);
        const QString arquivo = QStringLiteral(ZV_DADOS_TESTE "/") + QString::fromLatin1(caso.arquivo);
        const QList<TRegistroRetorno> registros = TNEGBoleto::CarregaArquivoRetorno(*c, arquivo);
        ASSERT_EQ(registros.size(), 3);
        const QString liq = QString::fromUtf8(caso.liquidacao);
        const QString numero = QString::fromLatin1(caso.numeros[0]);
        EXPECT_EQ(linha(registros[0]), QString::fromLatin1(caso.numeros[0]) + QStringLiteral("|1001-1|") + liq
                                           + QStringLiteral("|10/04/2026|10/04/2026|100,00|1,50|0,00|100,00|13/04/2026|pago"));
        EXPECT_EQ(linha(registros[1]), QString::fromLatin1(caso.numeros[1]) + QStringLiteral("|1001-2|") + liq
                                           + QStringLiteral("|10/05/2026|12/05/2026|50,00|1,50|0,50|50,50|13/05/2026|pago"));
        EXPECT_EQ(registros[2].nossoNumero, QString::fromLatin1(caso.numeros[2]));
        EXPECT_EQ(registros[2].ocorrencia, QStringLiteral("02-Entrada Confirmada"));
        EXPECT_FALSE(registros[2].pago());
        EXPECT_EQ(c->ListaRetorno.size(), 3);
        EXPECT_EQ(c->arquivoRetorno, QFileInfo(arquivo).absoluteFilePath());
    }
}

// A return of another bank, or of no bank, is refused with a message; the list stays as it was.
TEST_F(MotorRetorno, RetornoDeOutroBancoRecusado)
{
    auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(237), std::nullopt, 0);
    QTemporaryDir dir;
    const QString lixo = dir.filePath(QStringLiteral("lixo.ret"));
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("qualquer coisa\r\n");
    f.close();
    for (const QString& arquivo : {QStringLiteral(ZV_DADOS_TESTE "/retorno-341.ret"), lixo}) {
        try {
            TNEGBoleto::CarregaArquivoRetorno(*c, arquivo);
            ADD_FAILURE() << "deveria recusar " << arquivo.toStdString();
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("O arquivo não é um retorno de cobrança do banco 237!"));
        }
    }
    EXPECT_THROW(TNEGBoleto::CarregaArquivoRetorno(*c, dir.filePath(QStringLiteral("nao-existe.ret"))), zv::Erro);
    EXPECT_TRUE(c->ListaRetorno.isEmpty());
}

} // namespace
