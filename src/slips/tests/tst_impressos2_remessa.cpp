#include "TesteBoletos.h"
#include "domain/boleto/NEGBanco.h"
#include "platform/core/Erro.h"
#include "slips/impressos2/RemessaImpressos2.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zv::boletos;

namespace {

// A CNAB 400 record: kind, a tag to recognise it, the bank at 77-79 of the header and the
// sequence at the end.
QString registro(QChar tipo, const QString& marca, int sequencia, const QString& banco = QStringLiteral("237"))
{
    QString l = QString(tipo) + marca;
    l = l.leftJustified(76, QLatin1Char(' '));
    l += banco;
    l = l.leftJustified(394, QLatin1Char(' '));
    return l + QStringLiteral("%1").arg(sequencia, 6, 10, QLatin1Char('0'));
}

// `beneficiario`: the header's 27-46, the company code or agency and account the bank knows it by.
QByteArray arquivo(const QString& nome, int detalhes, const QString& banco = QStringLiteral("237"), const QString& beneficiario = {})
{
    QString cabecalho = registro(QLatin1Char('0'), nome + QStringLiteral("H"), 1, banco);
    cabecalho.replace(26, 20, beneficiario.leftJustified(20, QLatin1Char(' ')));
    QByteArray r = cabecalho.toLatin1() + "\r\n";
    for (int i = 1; i <= detalhes; ++i)
        r += registro(QLatin1Char('1'), nome + QStringLiteral("D%1").arg(i), i + 1, banco).toLatin1() + "\r\n";
    r += registro(QLatin1Char('9'), nome + QStringLiteral("T"), detalhes + 2, banco).toLatin1() + "\r\n";
    return r;
}

// The tag and the sequence of each merged line.
QStringList marcas(const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas)
        r << l.mid(1, 75).trimmed() + QLatin1Char('#') + l.right(6) + (l.size() == 400 ? QString() : QStringLiteral("!"));
    return r;
}

} // namespace

// Every detail of every file in file order, the first header, the last trailer last, the
// sequence rewritten; other fields untouched.
TEST(UniaoRemessas, DetalhesDeTodosOsArquivosEmOrdemComOUltimoTrailerNoFim)
{
    struct Caso {
        const char* nome;
        QList<QByteArray> arquivos;
        QStringList esperado;
    };
    const QList<Caso> casos{
        {"tres arquivos de um detalhe",
         {arquivo(QStringLiteral("A"), 1), arquivo(QStringLiteral("B"), 1), arquivo(QStringLiteral("C"), 1)},
         {"AH#000001", "AD1#000002", "BD1#000003", "CD1#000004", "CT#000005"}},
        {"arquivo com dois detalhes guarda os dois",
         {arquivo(QStringLiteral("A"), 2), arquivo(QStringLiteral("B"), 1)},
         {"AH#000001", "AD1#000002", "AD2#000003", "BD1#000004", "BT#000005"}},
        {"um arquivo so renumera",
         {arquivo(QStringLiteral("A"), 3)},
         {"AH#000001", "AD1#000002", "AD2#000003", "AD3#000004", "AT#000005"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(marcas(uneRemessas(c.arquivos)), c.esperado);
    }
}

// Files the merge cannot join are refused with their name.
TEST(UniaoRemessas, ArquivosQueNaoSeJuntamSaoRecusados)
{
    struct Caso {
        const char* nome;
        QList<QByteArray> arquivos;
        const char* mensagem;
    };
    const QList<Caso> casos{
        {"outro layout", {arquivo(QStringLiteral("A"), 1), QByteArray("0curto\r\n1x\r\n9y\r\n")},
         "O arquivo b.txt não é uma remessa CNAB 400."},
        {"sem trailer", {arquivo(QStringLiteral("A"), 1).left(802)}, "O arquivo a.txt não é uma remessa CNAB 400."},
        {"outro banco", {arquivo(QStringLiteral("A"), 1), arquivo(QStringLiteral("B"), 1, QStringLiteral("341"))},
         "O arquivo b.txt é de outro banco (341)."},
        // Two accounts of one bank cannot share the first file's header: B's slips would be
        // registered against A's account.
        {"outra conta do banco",
         {arquivo(QStringLiteral("A"), 1, QStringLiteral("237"), QStringLiteral("00000000000001234567")),
          arquivo(QStringLiteral("B"), 1, QStringLiteral("237"), QStringLiteral("00000000000007654321"))},
         "O arquivo b.txt é de outra conta do banco (00000000000007654321)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            uneRemessas(c.arquivos, {QStringLiteral("/x/a.txt"), QStringLiteral("/x/b.txt")});
            ADD_FAILURE() << "uniu";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(UniaoRemessas, GravaUmaLinhaPorRegistroENomePadraoComAData)
{
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(nomeArquivoUniao(QDate(2026, 3, 5)));
    EXPECT_TRUE(caminho.endsWith(QStringLiteral("/Remessa_05-03-26.txt")));
    const QStringList linhas = uneRemessas({arquivo(QStringLiteral("A"), 1), arquivo(QStringLiteral("B"), 1)});
    gravaUniao(linhas, caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray conteudo = f.readAll();
    EXPECT_EQ(conteudo.count("\r\n"), 4);
    EXPECT_EQ(conteudo.size(), 4 * 402);
}

// Only the digits of the typed number reach the notice's file name.
TEST(AvisoPagamento, NomeDoArquivoSoComOsDigitosDigitados)
{
    EXPECT_EQ(nomeArquivoAviso(QStringLiteral("00000000123")), QStringLiteral("02-00000000123.txt"));
    EXPECT_EQ(nomeArquivoAviso(QStringLiteral("../../etc/12 3")), QStringLiteral("02-123.txt"));
    EXPECT_EQ(nomeArquivoAviso(QStringLiteral("C:\\Windows\\45")), QStringLiteral("02-45.txt"));
    EXPECT_THROW(nomeArquivoAviso(QStringLiteral("../..")), zv::Erro);
    EXPECT_THROW(nomeArquivoAviso(QString()), zv::Erro);
}

class AvisoPagamentoBanco : public TesteBoletos {};

// The notice writes one write-off ("02") record for the typed number inside the folder, stores
// nothing and moves no counter.
TEST_F(AvisoPagamentoBanco, GravaUmaBaixaNaPastaSemTocarOBanco)
{
    contaBradesco();
    sql(QStringLiteral("UPDATE Banco SET dsLayoutRemessa = 'CNAB400' WHERE cdBanco = 237"));
    PedidoImpressos2 p;
    p.conta = TNEGBanco::getBanco(db(), QStringLiteral("237"), QStringLiteral("12345"));
    p.sacado = {10, QStringLiteral("MARIA DA SILVA"), QStringLiteral("12345678909"), QStringLiteral("RUA DAS FLORES,15"),
                QStringLiteral("CENTRO"), QStringLiteral("ARACAJU"), QStringLiteral("SE"), QStringLiteral("49000000")};
    p.dtDocumento = p.dtProcessamento = QDate(2026, 3, 16);
    p.dtVencimento = QDate(2026, 4, 10);
    QTemporaryDir pasta;
    const QString caminho = gravaAvisoPagamento(p, QStringLiteral("../00000000120"), r("100"), pasta.path());
    EXPECT_EQ(caminho, QDir(pasta.path()).filePath(QStringLiteral("02-00000000120.txt")));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas.at(1).mid(108, 2), QByteArray("02"));
    EXPECT_TRUE(linhas.at(1).contains("00000000120"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Boleto")).toInt(), 0);
    EXPECT_EQ(contador(), 122);

    p.conta.setlayoutRemessa({});
    EXPECT_THROW(gravaAvisoPagamento(p, QStringLiteral("120"), r("100"), pasta.path()), zv::Erro);
}
