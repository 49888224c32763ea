/*
 * Checks counter printing end to end: the entries become a Windows-1252 text file, which is handed
 * to the command set in Quillon.ini. A shell script stands in for the printer, copying the file it
 * receives and ending with a chosen exit code. The tests then compare the files left behind or the
 * error message.
 */
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/ImpressaoBalcao.h"
#include "platform/text/Win1252.h"
#include "TesteBanco.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

class ImpressaoBalcao : public TesteTela {
protected:
    static QString u(const char* texto) { return QString::fromUtf8(texto); }
    // A print command that keeps a copy of the file it receives and ends with `codigo`.
    static void configuraComando(int codigo)
    {
        const QString script = zv::pastas::arquivo(u("imprime.sh"));
        QFile f(script);
        // A failed ASSERT_TRUE leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ncp \"$1\" \"%1\"\nexit %2\n").arg(zv::pastas::arquivo(u("recebido.txt"))).arg(codigo).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GravaIniQuillon(u("IMPRESSORA"), u("ComandoTexto"), u("\"") + script + u("\""));
    }
    static QByteArray conteudo(const char* nome)
    {
        QFile f(zv::pastas::arquivo(QString::fromLatin1(nome)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An empty result means nothing was thrown; exceptions of other types pass through and fail
    // the test.
    static QString erroDe(const QStringList& entradas)
    {
        try {
            ImprimeTextoBalcao(entradas);
        } catch (const zv::Erro& e) {
            return e.mensagem();
        }
        return {};
    }
};

TEST_F(ImpressaoBalcao, TextoTxtNaPastaDoProgramaVaiAoComandoDoQuillonIni)
{
    configuraComando(0);
    EXPECT_EQ(erroDe({u("Pré-Venda"), u("RUA A\rNR: 1"), u("Ref.: X\r\n"), u(" ")}), QString());
    // Each entry gains a CRLF and a lone \r becomes one, so "Ref.: X\r\n" ends with two.
    const QByteArray esperado = zv::win1252::codifica(u("Pré-Venda")) + "\r\nRUA A\r\nNR: 1\r\nRef.: X\r\n\r\n \r\n";
    EXPECT_EQ(conteudo("Texto.txt"), esperado);
    EXPECT_EQ(conteudo("recebido.txt"), esperado);
}

TEST_F(ImpressaoBalcao, SemComandoOuComFalhaAImpressaoAvisa)
{
    // Has to come before configuraComando, which writes the key.
    EXPECT_EQ(erroDe({u("x")}), u("Nenhum comando de impressão está configurado para a impressora de balcão "
                                  "(Quillon.ini, seção [IMPRESSORA], chave ComandoTexto)."));
    configuraComando(2);
    EXPECT_TRUE(erroDe({u("x")}).startsWith(u("A impressão falhou: o comando ")));
}

} // namespace
