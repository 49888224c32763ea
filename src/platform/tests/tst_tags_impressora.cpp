#include "platform/core/Erro.h"
#include "platform/text/TagsImpressora.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TextoTeste.h"

using zv::impressora::linhasDoPapel;
using zv::impressora::textoSimples;
using zv::teste::u;

namespace {

QString erroDe(const std::function<void()>& corpo)
{
    try {
        corpo();
    } catch (const zv::Erro& e) {
        return e.mensagem();
    }
    return {};
}

} // namespace

TEST(TagsImpressora, CabecalhoDoEmitenteViraTextoCentrado)
{
    const QString cabecalho =
        u("</zera><barra_mostrar>0</barra_mostrar><barra_largura>0</barra_largura><barra_altura>0</barra_altura>"
          "<N><ce>LOJA</ce></N>\n"
          "<ce>CNPJ-12.345.678/0001-95</ce>\n"
          "</linha_simples>\n");
    // Centred: (48 - 4) / 2 = 22 blanks before the name, (48 - 23) / 2 = 12 before the CNPJ.
    const QStringList esperado{QString(22, u' ') + u("LOJA"), QString(12, u' ') + u("CNPJ-12.345.678/0001-95"),
                               QString(48, u'-')};
    EXPECT_EQ(textoSimples(cabecalho, 48), esperado);
    // Width 10: the centred line longer than the paper goes on in the next line, each piece centred.
    EXPECT_EQ(textoSimples(u("<ce>ABCDEFGHIJKLMN</ce>"), 10), (QStringList{u("ABCDEFGHIJ"), u("   KLMN")}));
}

TEST(TagsImpressora, CasosDeTags)
{
    struct Caso {
        const char* entrada;
        QStringList saida;
    } casos[] = {
        // Bold prints as plain text; the tags are case-insensitive.
        {"<n>Negrito</N> e normal", {u("Negrito e normal")}},
        // A tag the printer does not know, and a lone "<", print as they stand.
        {"<xyz>a < b</xyz>", {u("<xyz>a < b</xyz>")}},
        {"1 <2 e 3> 2", {u("1 <2 e 3> 2")}},
        // Barcode settings vanish with their values; a line holding only tags gives no line.
        {"<barra_altura>40</barra_altura>\nfim", {u("fim")}},
        // An empty line stays; CR LF is one line end; no line after the last line feed.
        {"a\r\n\r\nb\n", {u("a"), QString(), u("b")}},
        // A rule inside a line closes the text before it and starts a new line after it.
        {"antes</linha_simples>depois", {u("antes"), QString(20, u'-'), u("depois")}},
        // Centring lasts until </ce> or </zera>, also across lines.
        {"<ce>um\ndois</zera>\ntres", {u("         um"), u("        dois"), u("tres")}},
        // Text longer than the paper goes on in the next line.
        {"0123456789ABCDEFGHIJKL", {u("0123456789ABCDEFGHIJ"), u("KL")}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(textoSimples(u(c.entrada), 20), c.saida) << c.entrada;
    EXPECT_FALSE(erroDe([] { textoSimples(u("x"), 0); }).isEmpty());
}

TEST(TagsImpressora, EntradasComQuebrasViramLinhasDoPapel)
{
    const QStringList entradas{u("RUA A\rNR: 1  BAIRRO: B"), u("Ref.: X\r\n"), u("fim")};
    EXPECT_EQ(linhasDoPapel(entradas), (QStringList{u("RUA A"), u("NR: 1  BAIRRO: B"), u("Ref.: X"), QString(), u("fim")}));
}

class ImpressaoTexto : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    // A print command that copies the file it receives to `copia` and ends with `codigo`.
    QString comando(int codigo)
    {
        const QString script = pasta.filePath(u("imprime.sh"));
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ncp \"$2\" \"$1\"\nexit %1\n").arg(codigo).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return u("\"") + script + u("\" \"") + copia() + u("\"");
    }
    QString copia() { return pasta.filePath(u("saída com espaço.txt")); }
    QByteArray conteudo(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ImpressaoTexto, GravaEmWin1252ComCrLfEEntregaOArquivoAoComando)
{
    ASSERT_TRUE(pasta.isValid());
    // A path with blanks and shell characters reaches the command whole and is never interpreted.
    ASSERT_TRUE(QDir(pasta.path()).mkpath(u("a;b $(touch marcador)")));
    const QString arquivo = pasta.filePath(u("a;b $(touch marcador)/Texto.txt"));
    zv::impressora::imprime({u("Pré-Venda"), QString(), u("fim")}, arquivo, comando(0));
    const QByteArray esperado = zv::win1252::codifica(u("Pré-Venda")) + "\r\n\r\nfim\r\n";
    EXPECT_EQ(conteudo(arquivo), esperado);
    EXPECT_EQ(conteudo(copia()), esperado);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(u("marcador"))));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(u("marcador"))));
}

// The slip holds the customer's data: the file is its owner's only, whether new or left wider by an
// older version, whatever the process's umask lets a new file have.
TEST_F(ImpressaoTexto, ArquivoSoDoDono)
{
    ASSERT_TRUE(pasta.isValid());
    struct Umask {
        mode_t anterior;
        ~Umask() { ::umask(anterior); }
    } volta{::umask(022)};
    const struct { const char* nome; bool existia; } casos[] = {{"novo", false}, {"antigo", true}};
    for (const auto& c : casos) {
        const QString arquivo = pasta.filePath(u("%1/Texto.txt").arg(QString::fromLatin1(c.nome)));
        ASSERT_TRUE(QDir(pasta.path()).mkpath(QString::fromLatin1(c.nome)));
        if (c.existia) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.close();
            ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                         | QFileDevice::ReadOther));
        }
        zv::impressora::imprime({u("MARIA  CPF 123.456.789-09")}, arquivo, comando(0));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &info), 0) << c.nome;
        EXPECT_EQ(info.st_mode & 0777, mode_t(0600)) << c.nome;
    }
}

TEST_F(ImpressaoTexto, FalhasDoComandoSaoInformadas)
{
    ASSERT_TRUE(pasta.isValid());
    const QString arquivo = pasta.filePath(u("Texto.txt"));
    EXPECT_EQ(erroDe([&] { zv::impressora::imprime({u("x")}, arquivo, comando(3)); }),
              u("A impressão falhou: o comando \"%1\" terminou com o código 3.").arg(pasta.filePath(u("imprime.sh"))));
    EXPECT_EQ(erroDe([&] { zv::impressora::imprime({u("x")}, arquivo, pasta.filePath(u("nao-existe"))); }),
              u("Não foi possível iniciar o comando de impressão \"%1\".").arg(pasta.filePath(u("nao-existe"))));
    EXPECT_EQ(erroDe([&] { zv::impressora::imprime({u("x")}, arquivo, u("  ")); }),
              u("Nenhum comando de impressão está configurado para a impressora de balcão."));
    EXPECT_FALSE(erroDe([&] { zv::impressora::imprime({u("x")}, pasta.filePath(u("falta/Texto.txt")), comando(0)); }).isEmpty());
}
