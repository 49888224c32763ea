// Parameter registries when the user comes back to their window from another one: a record being
// typed stays as typed and saves; a screen that is browsing shows its list again, read anew.
#include "frame/data/FuncoesArquivo.h"
#include "frame/shell/MenuPrincipal.h"
#include "TesteParametros.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQueryModel>

using namespace zv::teste;

namespace {

class AtivacaoParametros : public TesteParametros {
protected:
    void SetUp() override
    {
        TesteParametros::SetUp();
        // The items shown only where the store asks for them: sectors, schools and grades.
        GravaIniQuillon(QStringLiteral("MENU"), QStringLiteral("MostraSetores"), QStringLiteral("S"));
        sql(QStringLiteral("UPDATE Configuracao SET livraria = 1"));
        AdaptaMenuAoLogin(*p);
    }

    // The user goes to another window, which is then closed, and comes back to the screen.
    void vaiEVolta(TFrmMdCadastro* t, const std::function<void()>& laFora = {})
    {
        QMdiSubWindow* outra = p->mdi()->addSubWindow(new QLineEdit);
        outra->show();
        p->mdi()->setActiveSubWindow(outra);
        processa();
        if (laFora)
            laFora();
        p->mdi()->setActiveSubWindow(t->janelaMdi());
        processa();
        outra->close();
        processa();
    }
};

// A field of the data page and what the user types into it.
struct Digitado {
    const char* campo;
    const char* texto;
};

// New record typed, another window visited, the record still there on coming back: nothing typed
// is lost and Salvar stores it.
TEST_F(AtivacaoParametros, VoltarAJanelaNaoDescartaORegistroDigitado)
{
    sql(QStringLiteral("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (1, 'Despesas')"));
    const struct Caso {
        const char* item;
        int tag;
        std::vector<Digitado> campos;
        const char* gravado; // counts the rows saved with what was typed
    } casos[] = {
        {"MiCargos", 102, {{"EdtCargo", "Gerente"}}, "SELECT COUNT(*) FROM Cargo WHERE nmCargo = 'Gerente'"},
        {"MiSetores", 102, {{"EdtSetor", "Compras"}}, "SELECT COUNT(*) FROM Setor WHERE dsSetor = 'Compras'"},
        {"MiEstados", 103, {{"EdtSigla", "XY"}, {"EdtEstado", "Estado Xis"}}, "SELECT COUNT(*) FROM Estado WHERE dsUf = 'XY'"},
        {"MiUnidade", 257, {{"edtUnidade", "CX"}, {"edtDescricao", "CAIXA"}},
         "SELECT COUNT(*) FROM Unidade WHERE dsUnidade = 'CX' AND dsDescricaoUnidade = 'CAIXA'"},
        {"MiGrupos", 101, {{"EdtGrupo", "Bebidas"}}, "SELECT COUNT(*) FROM Grupo WHERE nmGrupo = 'Bebidas'"},
        {"MiCustos", 104, {{"EdtDescricao", "Internet"}}, "SELECT COUNT(*) FROM TpLancto WHERE dsCusto = 'Internet' AND cdCusto = 1"},
        {"MicdGpCusto", 114, {{"Edtdescricao", "Pessoal"}}, "SELECT COUNT(*) FROM GpCusto WHERE dsCusto = 'Pessoal'"},
        {"Escola1", 0, {{"EditnmEscola", "colegio azul"}}, "SELECT COUNT(*) FROM Escola WHERE dsEscola = 'COLEGIO AZUL'"},
        {"Srie1", 0, {{"EdtDesSerie", "3º ano"}}, "SELECT COUNT(*) FROM SerieEscolar WHERE dsSerie = '3º ano'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        auto* t = abre<TFrmMdCadastro>(c.item, c.tag);
        ASSERT_NE(t, nullptr);
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        clica(t->BtnMdNovo);
        processa();
        ASSERT_EQ(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
        for (const Digitado& d : c.campos)
            digita(acha<QLineEdit>(t, QString::fromLatin1(d.campo)), QString::fromUtf8(d.texto));
        if (auto* grupo = t->findChild<QComboBox*>(QStringLiteral("CbGrupoCusto")))
            grupo->setCurrentIndex(grupo->findText(QStringLiteral("Despesas")));

        vaiEVolta(t);
        EXPECT_EQ(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
        EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
        EXPECT_TRUE(t->BtnMdSalvar->isEnabled());
        mensagens().limpa();
        clica(t->BtnMdSalvar);
        processa();
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!")) << mensagens().textos().join(u'|').toStdString();
        EXPECT_EQ(um(QString::fromUtf8(c.gravado)).toInt(), 1);
        fecha(QString::fromLatin1(c.item));
        EstadoLogin().Permissoes = {};
        m_linhas = 0;
    }
}

// Browsing, the user filtered the list and turned to a record; another window registers a new
// one. Coming back shows the list page with the filter text of a fresh screen, the new record
// listed, the filter text focused.
TEST_F(AtivacaoParametros, VoltarAJanelaMostraAListaLidaDeNovo)
{
    const struct Caso {
        const char* item;
        int tag;
        const char* filtro;    // the filter text a fresh screen shows
        const char* novo;      // registered in the other window
        const char* coluna;    // the list column that names it
        const char* listado;
    } casos[] = {
        {"MiEstados", 103, "", "INSERT INTO Estado (dsUf, nmEstado) VALUES ('XY', 'Estado Xis')", "Sigla", "XY"},
        {"MiUnidade", 257, "%",
         "INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('CX', 'CAIXA', 0, 67)", "dsUnidade", "CX"},
        {"MiGrupos", 101, "%", "INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (9, 'Bebidas')", "Grupo", "Bebidas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        auto* t = abre<TFrmMdCadastro>(c.item, c.tag);
        ASSERT_NE(t, nullptr);
        substitui(t->edtConsulta, QStringLiteral("zz"));
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);

        vaiEVolta(t, [&] { sql(QString::fromUtf8(c.novo)); });
        EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
        EXPECT_EQ(t->edtConsulta->text(), QString::fromUtf8(c.filtro));
        EXPECT_EQ(QApplication::focusWidget(), t->edtConsulta);
        QStringList listados;
        for (int i = 0; i < t->ADOQryConsulta->rowCount(); ++i)
            listados << t->ADOQryConsulta->record(i).value(QString::fromLatin1(c.coluna)).toString();
        EXPECT_TRUE(listados.contains(QString::fromUtf8(c.listado))) << listados.join(u'|').toStdString();
        fecha(QString::fromLatin1(c.item));
        EstadoLogin().Permissoes = {};
        m_linhas = 0;
    }
}

} // namespace
