#include "MotorBoletoTeste.h"
#include "slips/motor/NEGBoleto.h"
#include "slips/motor/RemessaCnab.h"

#include <QDir>
#include <QFileInfo>

using namespace zv::boletos;

namespace {

class MotorRemessa : public MotorBoletoTeste {
protected:
    // Two issues of one instalment each (100,00 and 50,00) on the bank's account, in one component.
    std::unique_ptr<TComponenteBoleto> duasEmissoes(int codigo)
    {
        const TBanco conta = banco(codigo);
        auto c = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, pagador(), 0);
        TBoleto primeiro = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 4, 10));
        TNEGBoleto::EmiteBoleto(db(), *c, primeiro, 0, 7);
        TBoleto segundo = boleto(conta, "50", QStringLiteral("1001-2"), QDate(2026, 5, 10));
        TNEGBoleto::EmiteBoleto(db(), *c, segundo, 0, 7);
        return c;
    }
};

struct CasoRemessa {
    int banco;
    const char* arquivo;  // the file's name (sequence 1 on 16/03/2026)
    const char* dourado;  // the golden file under dados/
    int largura;
};

// The remittance of two slips per bank is the golden file byte for byte: CNAB 400 for 237 and
// 341, CNAB 240 for 001, 047 and 104, in "../Boletos/Remessa/Banco-<bank>", the sequence up by one.
TEST_F(MotorRemessa, RemessaDeDoisBoletosIgualAoArquivoDouradoDeCadaBanco)
{
    const CasoRemessa casos[] = {{341, "1.rem", "remessa-341.rem", 400},
                                 {237, "1.rem", "remessa-237.rem", 400},
                                 {1, "1.rem", "remessa-001.rem", 240},
                                 {47, "COB.240.ABC1234.20260316.00001.123456.rem", "remessa-047.rem", 240},
                                 {104, "1.rem", "remessa-104.rem", 240}};
    for (const CasoRemessa& caso : casos) {
        SCOPED_TRACE(caso.banco);
        auto c = duasEmissoes(caso.banco);
        const TBanco conta = banco(caso.banco);
        const QString numero = conta.numeroBanco();
        const QString cc = contaCorrenteDe(caso.banco);
        ASSERT_EQ(TNEGBanco::GetSequencialRemessa(db(), numero, cc), 0);
        const QString caminho = TNEGBoleto::GerarArquivoRemessa(*c, conta, true, false, true);
        EXPECT_EQ(TNEGBanco::GetSequencialRemessa(db(), numero, cc), 1);

        const QString esperada = QDir::cleanPath(pasta() + QStringLiteral("/../Boletos/Remessa/Banco-") + numero);
        EXPECT_EQ(QFileInfo(caminho).absoluteFilePath(), QDir(esperada).filePath(QString::fromLatin1(caso.arquivo)));
        EXPECT_EQ(pastasAbertas.value(pastasAbertas.size() - 1), esperada);
        const QByteArray escrito = le(caminho);
        for (const QByteArray& linha : escrito.split('\n')) {
            if (!linha.isEmpty()) {
                EXPECT_EQ(linha.size(), caso.largura + 1) << linha.constData();
            }
        }
        const QString dourado = QStringLiteral(ZV_DADOS_TESTE "/") + QString::fromLatin1(caso.dourado);
        if (qEnvironmentVariableIsSet("ZV_GRAVA_DOURADOS")) {
            QFile f(dourado);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(escrito);
        }
        EXPECT_EQ(escrito, le(dourado));
    }
}

// Each issue takes the account's next number inside its transaction and stores one Boleto row
// with its event; the two numbers are consecutive.
TEST_F(MotorRemessa, DuasEmissoesGuardamDoisBoletosDeNumerosSeguidos)
{
    duasEmissoes(341);
    zv::db::Consulta q(db(), QStringLiteral("SELECT NumBoleto, Valor, cdBanco, ContaCorrente FROM Boleto ORDER BY cdBoleto"));
    q.executa();
    QStringList linhas;
    while (q.proxima())
        linhas << q.valor(0).toString() + QLatin1Char('|') + zv::Currency::deVariant(q.valor(1)).formata(2) + QLatin1Char('|')
                      + q.valor(2).toString() + QLatin1Char('|') + q.valor(3).toString();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("00000001|100,00|341|123457"), QStringLiteral("00000002|50,00|341|123457")}));
    EXPECT_EQ(TNEGBanco::GetNossoNumero(db(), QStringLiteral("341"), QStringLiteral("123457")), QStringLiteral("2"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '14' AND dsEvento LIKE 'Impressão de boleto bancario A4. 0000000%'"))
                  .toInt(),
              2);
}

// Without the sequence step the file reuses the account's current number; a failed write gives a
// moved sequence back.
TEST_F(MotorRemessa, SequenciaSoAvancaComArquivoGravado)
{
    auto c = duasEmissoes(341);
    const TBanco conta = banco(341);
    const QString primeiro = TNEGBoleto::GerarArquivoRemessa(*c, conta, false, false, true);
    const QString reuso = TNEGBoleto::GerarArquivoRemessa(*c, conta, false, false, false);
    EXPECT_EQ(primeiro, reuso);
    EXPECT_EQ(TNEGBanco::GetSequencialRemessa(db(), QStringLiteral("341"), QStringLiteral("123457")), 1);

    // A folder in the way of the file: nothing is written and the counter stays.
    QDir().mkpath(QDir(TNEGBoleto::PastaRemessa(QStringLiteral("341"))).filePath(QStringLiteral("2.rem")));
    try {
        TNEGBoleto::GerarArquivoRemessa(*c, conta, false, false, true);
        ADD_FAILURE() << "a remessa deveria falhar";
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao gerar arquivo de remessa. \r\n"))) << e.mensagem().toStdString();
    }
    EXPECT_EQ(TNEGBanco::GetSequencialRemessa(db(), QStringLiteral("341"), QStringLiteral("123457")), 1);
}

// With the bank software's folder the copy is offered and made under its own name.
TEST_F(MotorRemessa, CopiaParaAPastaDoBancoDepoisDaPergunta)
{
    const QString destino = pasta() + QStringLiteral("/banco");
    QDir().mkpath(destino);
    sql(QStringLiteral("UPDATE Banco SET caminhoRemessaBanco = :p WHERE cdBanco = 341"), {{"p", destino}});
    auto c = duasEmissoes(341);
    mensagens().responde({true});
    const QString caminho = TNEGBoleto::GerarArquivoRemessa(*c, banco(341), false, true, true);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja copiar o arquivo rem1.rem para ") + destino + QStringLiteral(" ?")));
    EXPECT_EQ(le(destino + QStringLiteral("/rem1.rem")), le(caminho));
}

// Itaú carries the title's fine in its record "2" right after the title (code 2, the day it
// starts, 2,00 %); each layout writes the account's species by its own code table, and a species
// the layout has none for is refused.
TEST_F(MotorRemessa, MultaDoItauEEspecieDaConta)
{
    auto c = duasEmissoes(341);
    const QList<QByteArray> linhas = montaRemessa(*c, 1, QDateTime(QDate(2026, 3, 16), QTime(10, 0))).split('\n');
    ASSERT_GE(linhas.size(), 6);
    EXPECT_TRUE(linhas[1].startsWith('1'));
    EXPECT_EQ(linhas[2].left(23), QByteArray("22110420260000000000200"));
    EXPECT_EQ(linhas[2].mid(394, 6), QByteArray("000003"));
    EXPECT_EQ(linhas[4].left(23), QByteArray("22110520260000000000200"));
    EXPECT_EQ(linhas[5].left(1), QByteArray("9"));
    EXPECT_EQ(linhas[5].mid(394, 6), QByteArray("000006"));

    struct Caso {
        int banco;
        const char* especie;
        int posicao; // 1-based start of the two-digit species field of the title's record
        const char* codigo;
    } casos[] = {{341, "DS", 148, "08"}, {237, "DS", 148, "12"}, {1, "DS", 107, "04"}, {104, "NP", 107, "12"}, {341, "05", 148, "05"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.banco);
        auto k = TNEGBoleto::ConfiguraComponenteACBrBoleto(banco(caso.banco), pagador(), 0);
        TBoleto b = boleto(banco(caso.banco), "10", QStringLiteral("1001-1"), QDate(2026, 4, 10));
        TNEGBoleto::GeraBoleto(*k, b, 0);
        k->ListadeBoletos.last().EspecieDoc = QString::fromLatin1(caso.especie);
        const QByteArray titulo = montaRemessa(*k, 1, QDateTime(QDate(2026, 3, 16), QTime(10, 0))).split('\n').value(caso.banco > 300 || caso.banco == 237 ? 1 : 2);
        EXPECT_EQ(titulo.mid(caso.posicao - 1, 2), QByteArray(caso.codigo)) << titulo.constData();
        k->ListadeBoletos.last().EspecieDoc = QStringLiteral("XX");
        EXPECT_THROW(montaRemessa(*k, 1, QDateTime(QDate(2026, 3, 16), QTime(10, 0))), zv::Erro);
    }
}

} // namespace
