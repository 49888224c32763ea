#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/FrmBuscaIngrediente.h"
#include "domain/classificacao/DaoGrupoIngrediente.h"
#include "domain/classificacao/NegGrupoIngrediente.h"
#include "Tela.h"
#include "domain/tests/TesteDominio.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

// Groups 1 MOLHOS and 2 QUEIJOS; OREGANO belongs to group 3, which has no row.
class BuscaIngrediente : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO GrupoIngrediente (cdCodigo, nmNome, qtdMaxItemSelecionado) VALUES "
                           "(1, 'MOLHOS', 2), (2, 'QUEIJOS', 1)"));
        for (const auto& [nome, grupo] : {std::pair{"TOMATE", 1}, {"MUSSARELA", 2}, {"PIMENTÃO", 1}, {"OREGANO", 3},
                                          {"CATUPIRY", 2}, {"BACON", 1}})
            insere("Ingrediente", {{"dsIngrediente", QString::fromUtf8(nome)}, {"cdCodigo", grupo}});
    }
    int codigo(const char* nome)
    {
        return um(QStringLiteral("SELECT cdIngrediente FROM Ingrediente WHERE dsIngrediente = :n"), {{"n", QString::fromUtf8(nome)}})
            .toInt();
    }
    // The dialog as the facade builds it, shown.
    QPointer<TFormBuscaIngrediente> abre()
    {
        auto* f = new TFormBuscaIngrediente(nullptr, m_resultado);
        f->show();
        processa();
        return f;
    }
    // "NOME/GRUPO" of every listed row.
    static QStringList listados(TFormBuscaIngrediente* f)
    {
        QStringList r;
        for (int i = 0; i < f->AdoQryConsulta->rowCount(); ++i)
            r << f->AdoQryConsulta->index(i, 1).data().toString() + QLatin1Char('/') + f->AdoQryConsulta->index(i, 3).data().toString();
        return r;
    }
    static void modo(TFormBuscaIngrediente* f, int indice)
    {
        f->CmbConsulta->setCurrentIndex(indice);
        Q_EMIT f->CmbConsulta->activated(indice);
        processa();
    }

    std::optional<TIngrediente> m_resultado;
};

} // namespace

TEST_F(BuscaIngrediente, AbreNoModoIngredienteComTodosDeGrupoExistentePorNome)
{
    m_resultado = TIngrediente();
    auto f = abre();
    EXPECT_EQ(m_resultado, std::nullopt) << "o diálogo começa sem resultado";
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pesquisar Ingrediente"));
    EXPECT_EQ(f->CmbConsulta->currentText(), QStringLiteral("Ingrediente"));
    EXPECT_EQ(f->EdtConsulta->maxLength(), 35);
    // The ingredient of a group without a row is left out (inner join).
    EXPECT_EQ(listados(f), QStringList({"BACON/MOLHOS", "CATUPIRY/QUEIJOS", "MUSSARELA/QUEIJOS", "PIMENTÃO/MOLHOS",
                                        "TOMATE/MOLHOS"}));
    // Code, name and group are shown; the group code the statement reads is not.
    QStringList visiveis;
    for (int c = 0; c < f->AdoQryConsulta->columnCount(); ++c)
        if (!f->DBGrid1->isColumnHidden(c))
            visiveis << f->AdoQryConsulta->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(visiveis, QStringList({"Código", "Ingrediente", "Grupo"}));
    EXPECT_EQ(f->AdoQryConsulta->index(0, 0).data().toInt(), codigo("BACON"));
    foto(f, QStringLiteral("FormBuscaIngrediente.png"));
    f->close();
    processa();
}

TEST_F(BuscaIngrediente, FiltrosPorModo)
{
    const QString tomate = QString::number(codigo("TOMATE"));
    const struct {
        int modo;
        QString texto;
        QStringList esperado;
    } casos[] = {
        // Any part of the name, case and accents ignored.
        {TFormBuscaIngrediente::Ingrediente, QStringLiteral("sare"), {"MUSSARELA/QUEIJOS"}},
        {TFormBuscaIngrediente::Ingrediente, QStringLiteral("pimentao"), {"PIMENTÃO/MOLHOS"}},
        {TFormBuscaIngrediente::Ingrediente, QStringLiteral("ORÉGANO"), {}},
        // A "%" the user types is a wildcard of his pattern; a quote is just a character.
        {TFormBuscaIngrediente::Ingrediente, QStringLiteral("to%te"), {"TOMATE/MOLHOS"}},
        {TFormBuscaIngrediente::Ingrediente, QStringLiteral("' OR '1'='1"), {}},
        // "Todos" ignores the text.
        {TFormBuscaIngrediente::Todos, QStringLiteral("xyz"),
         {"BACON/MOLHOS", "CATUPIRY/QUEIJOS", "MUSSARELA/QUEIJOS", "PIMENTÃO/MOLHOS", "TOMATE/MOLHOS"}},
        // The whole code; letters are not taken.
        {TFormBuscaIngrediente::Codigo, tomate, {"TOMATE/MOLHOS"}},
        {TFormBuscaIngrediente::Codigo, QStringLiteral("a") + tomate + QStringLiteral("x"), {"TOMATE/MOLHOS"}},
        {TFormBuscaIngrediente::Codigo, tomate + QStringLiteral("0"), {}},
        {TFormBuscaIngrediente::Codigo, QStringLiteral("99999999999999999999"), {}},
        {TFormBuscaIngrediente::Codigo, QStringLiteral("12345678901"), {}}, // past the integer code's range
    };
    auto f = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        modo(f, c.modo);
        EXPECT_TRUE(f->EdtConsulta->text().isEmpty()) << "trocar o modo limpa o texto";
        digita(f->EdtConsulta, c.texto);
        EXPECT_EQ(listados(f), c.esperado);
    }
    f->close();
    processa();
}

TEST_F(BuscaIngrediente, EnterEscolheOIngredienteEEscNaoEscolheNada)
{
    // Enter on an empty list does nothing.
    auto f = abre();
    digita(f->EdtConsulta, QStringLiteral("nada disso"));
    ASSERT_EQ(f->linhas(), 0);
    tecla(f->EdtConsulta, Qt::Key_Return);
    EXPECT_EQ(m_resultado, std::nullopt);
    EXPECT_TRUE(f && f->isVisible());

    // Down moves to the second row; Enter loads that ingredient and closes.
    f->EdtConsulta->clear();
    tecla(f->EdtConsulta, Qt::Key_Down);
    tecla(f->EdtConsulta, Qt::Key_Return);
    ASSERT_TRUE(m_resultado);
    EXPECT_EQ(m_resultado->dsIngrediente(), QStringLiteral("CATUPIRY"));
    EXPECT_EQ(m_resultado->cdIngrediente(), codigo("CATUPIRY"));
    EXPECT_EQ(m_resultado->cdCodigo(), 2);
    processa();
    EXPECT_TRUE(f.isNull()) << "o diálogo se libera ao fechar";

    // Through the facade: Esc at once answers none; a pick answers the ingredient.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFormBuscaIngrediente*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d, FormBuscaIngrediente.data());
        tecla(d->EdtConsulta, Qt::Key_Escape);
    });
    EXPECT_EQ(TBuscaObjeto::BuscaIngrediente(), std::nullopt);

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TFormBuscaIngrediente*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        digita(d->EdtConsulta, QStringLiteral("muss"));
        tecla(d->EdtConsulta, Qt::Key_Return);
    });
    const std::optional<TIngrediente> escolhido = TBuscaObjeto::BuscaIngrediente();
    ASSERT_TRUE(escolhido);
    EXPECT_EQ(escolhido->dsIngrediente(), QStringLiteral("MUSSARELA"));
    EXPECT_EQ(escolhido->cdCodigo(), 2);
    processa();
    EXPECT_TRUE(FormBuscaIngrediente.isNull());
}

TEST_F(BuscaIngrediente, GruposPorCodigoEErroComMotivo)
{
    sql(QStringLiteral("INSERT INTO GrupoIngrediente (cdCodigo, nmNome, qtdMaxItemSelecionado) VALUES (0, NULL, NULL)"));
    QStringList grupos;
    for (const TGrupoIngrediente& g : TNegGrupoIngrediente::GetGrupoIngredientes())
        grupos << QStringLiteral("%1 %2 %3").arg(g.cdCodigo()).arg(g.nmNome()).arg(g.qtdItemSelecionar());
    EXPECT_EQ(grupos, QStringList({"0  0", "1 MOLHOS 2", "2 QUEIJOS 1"}));

    sql(QStringLiteral("DELETE FROM GrupoIngrediente"));
    EXPECT_TRUE(TNegGrupoIngrediente::GetGrupoIngredientes().isEmpty()) << "tabela vazia: lista vazia";

    // The data access passes the error on as it is; the rules put their prefix right before it.
    escondeTabela(QStringLiteral("GrupoIngrediente"));
    const QString motivo = erroDe([] { TDaoGrupoIngrediente::GetGrupoIngredientes(); });
    ASSERT_FALSE(motivo.isEmpty());
    EXPECT_EQ(erroDe([] { TNegGrupoIngrediente::GetGrupoIngredientes(); }),
              QStringLiteral("Erro obter uma lista de grupo dos ingredientes. Motivo") + motivo);
}

// An ingredient another station deleted after it was listed: Enter says so, reads the list again and
// keeps the dialog open, instead of closing with nothing chosen.
TEST_F(BuscaIngrediente, IngredienteExcluidoPorOutraEstacaoNaoFechaSemDizer)
{
    auto f = abre();
    digita(f->EdtConsulta, QStringLiteral("catu"));
    ASSERT_EQ(f->linhas(), 1);
    const int cd = codigo("CATUPIRY");
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Ingrediente WHERE cdIngrediente = :c"), {{"c", cd}});
    mensagens().limpa();
    tecla(f->EdtConsulta, Qt::Key_Return);
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O ingrediente %1 - CATUPIRY não está mais cadastrado").arg(cd)});
    ASSERT_TRUE(f && f->isVisible());
    EXPECT_EQ(f->linhas(), 0);
    EXPECT_EQ(m_resultado, std::nullopt);
    f->close();
    processa();
}
