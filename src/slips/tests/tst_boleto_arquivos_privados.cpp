// Slip PDFs and remittance files carry the payers' names, addresses and tax numbers: each one is
// the program account's only (0600) from its first byte, also under an open umask, a file of the
// name that an older version left readable by everyone is narrowed when written again, and every
// folder the program makes for them is 0700. Folders that were there already stay as they are.
#include "MotorBoletoTeste.h"
#include "VigiaPermissoes.h"
#include "platform/core/Erro.h"
#include "slips/impressos2/RemessaImpressos2.h"
#include "slips/motor/ContaCorrenteCobreBemX.h"
#include "slips/motor/NEGBoleto.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

using namespace zv::boletos;

namespace {

int modo(const QString& caminho)
{
    struct stat info {};
    return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

class ArquivosDeBoleto : public MotorBoletoTeste {};

} // namespace

TEST_F(ArquivosDeBoleto, PdfERemessasSoParaODono)
{
    const QString boletos = QDir::cleanPath(pasta() + QStringLiteral("/../Boletos"));
    ASSERT_FALSE(QFileInfo::exists(boletos));
    // The bank software's folder, where the remittance is copied: the user's.
    const QString doBanco = pasta() + QStringLiteral("/banco");
    ASSERT_TRUE(QDir().mkpath(doBanco));
    const int modoDoBanco = modo(doBanco);
    sql(QStringLiteral("UPDATE Banco SET caminhoRemessaBanco = :p WHERE cdBanco = 341"), {{"p", doBanco}});
    const TBanco conta = banco(341);
    auto componente = TNEGBoleto::ConfiguraComponenteACBrBoleto(conta, pagador(), 0);
    TBoleto b = boleto(conta, "100", QStringLiteral("1001-1"), QDate(2026, 4, 10));
    TNEGBoleto::EmiteBoleto(db(), *componente, b, 0, 7);

    struct Caso {
        const char* nome;
        std::function<QStringList()> grava; // the files written
    };
    const Caso casos[] = {
        {"PDF do boleto",
         [&] {
             return QStringList{TNEGBoleto::ImprimirBoleto(*componente, true, QStringLiteral("MARIA 00000001.pdf")).arquivoPdf};
         }},
        {"remessa e sua cópia na pasta do banco",
         [&] {
             mensagens().responde({true});
             const QString r = TNEGBoleto::GerarArquivoRemessa(*componente, conta, false, true, false);
             return QStringList{r, QDir(doBanco).filePath(QStringLiteral("rem0.rem"))};
         }},
        {"remessa do segundo boleto",
         [&] {
             TContaCorrenteCobreBemX cc(conta);
             preenche(cc.AdicionaDocumentoCobranca(), QStringLiteral("123"), QStringLiteral("100,00"));
             cc.ArquivoRemessa.Diretorio = pasta() + QStringLiteral("/remessas/novas");
             cc.ArquivoRemessa.Arquivo = QStringLiteral("123.txt");
             cc.ArquivoRemessa.Layout = QStringLiteral("CNAB400");
             return QStringList{cc.GravaArquivoRemessa()};
         }},
        {"união de remessas",
         [&] {
             const QString caminho = QDir(pasta()).filePath(nomeArquivoUniao(QDate(2026, 3, 16)));
             gravaUniao({QString(400, QLatin1Char('0')), QString(400, QLatin1Char('9'))}, caminho);
             return QStringList{caminho};
         }},
    };
    zv::teste::UmaskAberta umask;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList arquivos;
        try {
            arquivos = c.grava();
            ASSERT_FALSE(arquivos.isEmpty());
            for (const QString& a : arquivos) {
                EXPECT_TRUE(QFileInfo(a).size() > 0) << a.toStdString();
                EXPECT_EQ(modo(a), 0600) << a.toStdString();
                ASSERT_EQ(::chmod(QFile::encodeName(a).constData(), 0644), 0);
            }
            // Written again over the files an older version left open to everyone.
            EXPECT_EQ(c.grava(), arquivos);
        } catch (const std::exception& e) {
            ADD_FAILURE() << zv::detalheDe(e).toStdString();
        }
        for (const QString& a : arquivos)
            EXPECT_EQ(modo(a), 0600) << a.toStdString();
    }
    for (const QString& p : {boletos, boletos + QStringLiteral("/PDF"), boletos + QStringLiteral("/PDF/04-2026"),
                             boletos + QStringLiteral("/Remessa"), boletos + QStringLiteral("/Remessa/Banco-341"),
                             pasta() + QStringLiteral("/remessas"), pasta() + QStringLiteral("/remessas/novas")})
        EXPECT_EQ(modo(p), 0700) << p.toStdString();
    EXPECT_EQ(modo(doBanco), modoDoBanco);
}
