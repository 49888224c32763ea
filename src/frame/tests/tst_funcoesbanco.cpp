/*
 * Compares slip texts with fully written-out expectations and checks the small look-ups that read
 * the Configuracao table. TextosCupom needs no database: a test puts its values into the shared
 * session state through defineConfiguracao, or passes them as arguments, and compares the returned
 * text. Consultas works on the seeded database and changes it by SQL between calls. The session
 * configuration outlives a single test, so both fixtures clear it before their base class tears
 * down.
 */
#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/FuncoesBanco.h"
#include "TesteBanco.h"
#include "TesteModulo.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

#include <QFile>

using namespace zv::teste;

namespace {

// Joins the lines and also ends the last one, so "a" and "b" with "\n" give "a\nb\n". The slip
// functions end their last line in the same way, which a plain join would not match.
QString linhas(const QStringList& l, const QString& fim) { return l.join(fim) + fim; }

} // namespace

// The slip texts need no database.
class TextosCupom : public TesteTela {
protected:
    void TearDown() override
    {
        // The values set through defineConfiguracao belong to the shared session state, not to
        // this fixture. Left in place, one test's company data would still be there for the next.
        EstadoLogin().limpaConfiguracao();
        TesteTela::TearDown();
    }
};

TEST_F(TextosCupom, CabecalhoCupom)
{
    TEstadoLogin& e = EstadoLogin();
    e.defineConfiguracao(QStringLiteral("dsRazaoSocial"), QStringLiteral("LOJA CENTRO LTDA"));
    e.defineConfiguracao(QStringLiteral("dsCGC"), QStringLiteral("12345678000199"));
    e.defineConfiguracao(QStringLiteral("dsInscricao"), QStringLiteral("123456"));
    e.defineConfiguracao(QStringLiteral("IEMUNICIPAL"), QStringLiteral("999"));
    e.defineConfiguracao(QStringLiteral("dsLogradouro"), QStringLiteral("Rua das Flores"));
    e.defineConfiguracao(QStringLiteral("dsNumero"), QStringLiteral("10"));
    e.defineConfiguracao(QStringLiteral("dsBairro"), QStringLiteral("Centro"));
    e.defineConfiguracao(QStringLiteral("dsCidade"), QStringLiteral("Campinas"));
    e.defineConfiguracao(QStringLiteral("dsUf"), QStringLiteral("SP"));
    e.defineConfiguracao(QStringLiteral("dsTelefone"), QStringLiteral("1933334444"));
    // The paddings centre a text in 39 columns, rounding down: the name has 16 characters, and (39
    // - 16) / 2 gives 11 spaces; the formatted CNPJ line has 23, which gives 8; the city line has
    // 28, which gives 5. The address line starts at the left edge.
    const QString esperado = linhas({QString(11, QLatin1Char(' ')) + QStringLiteral("LOJA CENTRO LTDA"),
                                     QString(8, QLatin1Char(' ')) + QStringLiteral("CNPJ-12.345.678/0001-99"),
                                     QStringLiteral("  I.E-123456     Insc. Municipal: 999"),
                                     QStringLiteral("Rua das Flores, 10, Centro"),
                                     QString(5, QLatin1Char(' ')) + QStringLiteral("Campinas-SP Fone: 1933334444")},
                                    QStringLiteral("\n"));
    EXPECT_EQ(CabecalhoCupom(), esperado);

    // Any other document is written as a CPF of its first eleven characters.
    e.defineConfiguracao(QStringLiteral("dsCGC"), QStringLiteral("12345678909"));
    EXPECT_EQ(CabecalhoCupom().section(QLatin1Char('\n'), 1, 1), QString(10, QLatin1Char(' ')) + QStringLiteral("CNPJ-123.456.789-09"));
    e.defineConfiguracao(QStringLiteral("dsCGC"), QStringLiteral("123456789012"));
    // The twelfth digit is dropped: 123456789012 is cut to 12345678901 before the points and the
    // dash go in.
    EXPECT_EQ(CabecalhoCupom().section(QLatin1Char('\n'), 1, 1).trimmed(), QStringLiteral("CNPJ-123.456.789-01"));
}

TEST_F(TextosCupom, TextoSuprimentoSangria)
{
    const QString regua(39, QLatin1Char('-'));
    const QString motivo30 = QStringLiteral("Troco para o caixa da tarde12"); // 29 …
    const QString motivo = motivo30 + QStringLiteral("3");                 // … 30 characters
    ASSERT_EQ(motivo.size(), 30);
    // The reason is split after 26 characters, in the middle of "tarde" here. Its continuation is
    // indented by 12 spaces, the width of the label "MOTIVO....: ", so a full line takes 38
    // columns. The type is copied as given, with its trailing space.
    QStringList esperado = {regua,
                            QStringLiteral("          SUPRIMENTO / SANGRIA         "),
                            regua,
                            QStringLiteral(" "),
                            QStringLiteral("TIPO......: Sangria Zivavideze R$ "),
                            QStringLiteral("OPERADOR..: MARIA"),
                            QStringLiteral("MOTIVO....: Troco para o caixa da tard"),
                            QStringLiteral("            e123"),
                            QStringLiteral("VALOR.....: 150,00"),
                            QStringLiteral("DATA......: 16/03/2026"),
                            QStringLiteral(" "),
                            QStringLiteral(" "),
                            QStringLiteral("    _______________________________    "),
                            QStringLiteral("               Assinatura              "),
                            QStringLiteral(" "),
                            QStringLiteral(" "),
                            regua};
    // Blank lines hold one space and are not empty; six of them follow the closing rule.
    for (int i = 0; i < 6; ++i)
        esperado << QStringLiteral(" ");
    const QString texto = TextoSuprimentoSangria(QStringLiteral("Sangria Zivavideze R$ "), QStringLiteral("MARIA"), motivo,
                                                 QStringLiteral("150,00"), QStringLiteral("16/03/2026"));
    EXPECT_EQ(texto, linhas(esperado, QStringLiteral("\r\n")));
    // The text ends in a line break, so the last piece of the split is empty and passes as well.
    for (const QString& l : texto.split(QStringLiteral("\r\n")))
        EXPECT_LE(l.size(), 40) << l.toStdString();

    // A 20-character reason has no continuation; a long one is cut after four lines (104 characters).
    const QString curto = TextoSuprimentoSangria({}, {}, QString(20, QLatin1Char('a')), {}, {});
    EXPECT_TRUE(curto.contains(QStringLiteral("MOTIVO....: aaaaaaaaaaaaaaaaaaaa\r\nVALOR.....: ")));
    QString longo;
    for (int i = 0; i < 120; ++i)
        longo += QChar('A' + i % 26);
    const QStringList l = TextoSuprimentoSangria({}, {}, longo, {}, {}).split(QStringLiteral("\r\n"));
    // The labelled line is the anchor for the offsets below. A failed search gives -1, so the
    // assertion has to stop the test before the list is indexed.
    const int m = int(l.indexOf(QStringLiteral("MOTIVO....: ") + longo.left(26)));
    ASSERT_GE(m, 0);
    EXPECT_EQ(l[m + 1], QString(12, QLatin1Char(' ')) + longo.mid(26, 26));
    EXPECT_EQ(l[m + 3], QString(12, QLatin1Char(' ')) + longo.mid(78, 26));
    // Four lines of 26 characters use 104 of the 120, the other 16 are dropped, and the value line
    // comes next. Its label is written even when the value is empty.
    EXPECT_EQ(l[m + 4], QStringLiteral("VALOR.....: "));
}

// The look-ups, on a small seeded database.
class Consultas : public TesteModulo {
protected:
    void SetUp() override
    {
        TesteModulo::SetUp();
    }
    void TearDown() override
    {
        EstadoLogin().limpaConfiguracao();
        TesteModulo::TearDown();
    }
    void sql(const QString& comando, zv::db::Parametros p = {}) { zv::db::executa(db(), comando, p); }
    QVariant um(const QString& comando, zv::db::Parametros p = {}) { return zv::db::escalar(db(), comando, p); }
    // A log that cannot be opened gives an empty text, the same answer as a log without entries.
    QString logErros() const
    {
        QFile f(CaminhoLogErro());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void pessoa(int codigo, const char* nome, const char* ser)
    {
        // The texts are bound as parameters, so quotes in a name need no escaping; fromUtf8 keeps
        // accented letters of the char literals intact.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (:c, :n, :s)"),
            {{"c", codigo}, {"n", QString::fromUtf8(nome)}, {"s", QString::fromUtf8(ser)}});
    }
};

TEST_F(Consultas, DataEConfiguracao)
{
    // The expected day is a literal, so this passes only while the server date under this fixture
    // is fixed and does not follow the clock.
    EXPECT_EQ(DataServidor(), QStringLiteral("16/03/2026"));
    EXPECT_EQ(NomeEmpresa(), QString());
    EXPECT_FALSE(EhLivraria());
    // An UPDATE adds no row, so Configuracao must already have one for the next two answers to
    // change. Both functions were called just before, which also shows that they do not hold on to
    // their first answer.
    sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = :n, livraria = 1"), {{"n", QStringLiteral("Livraria Central")}});
    EXPECT_EQ(NomeEmpresa(), QStringLiteral("Livraria Central"));
    EXPECT_TRUE(EhLivraria());
}
