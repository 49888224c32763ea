/*
 * Drives the cost-centre group screen through its own buttons and fields, then checks the outcome
 * in the grids, the recorded messages, the database rows and the report pages. A test usually
 * seeds rows, opens the screen into m_tela, queues answers for coming questions and clicks; the
 * helpers read the result back. The message double keeps its records between steps, so tests clear
 * it before the action whose exact messages they compare. Later steps build on the current row and
 * screen state left by earlier ones, so their order matters.
 */
#include "people/parametros/CdGpCusto.h"
#include "platform/db/CopiaRegistro.h"
#include "TesteParametros.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTableView>

using namespace zv::teste;

namespace {

// The helpers clica, grupos and centros go through m_tela, so abreTela must have run first;
// descricao reads the database directly and works without a screen.
class GruposCusto : public TesteParametros {
protected:
    // The seed is chosen for its contrasts. Code order (1, 2, 10) differs from description order
    // (Despesas, Impostos, Receitas), codes 1 and 10 share a first digit, group 10 has no centres,
    // and Energia is the one centre with dsAtivo 'N'.
    void cadastra()
    {
        sql(QStringLiteral("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (1, 'Despesas'), (2, 'Receitas'), (10, 'Impostos')"));
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, cdCusto, dsStatus, dsExcluir, dsAtivo) VALUES "
                           "(1, 'Vendas', 2, 'C', 'S', 'S'), (2, 'Aluguel', 1, 'D', 'S', 'S'), (3, 'Energia', 1, 'D', 'S', 'N')"));
    }
    // Each opening states its rights as letters. The tests that pass "VE" or "VNE" expect the
    // buttons for the letters left out to be refused.
    void abreTela(const QString& modos = QStringLiteral("VNAEI")) { m_tela = abre<TFrmcdGpCusto>("MicdGpCusto", 114, modos); }
    void clica(const char* nome) { zv::teste::clica(botao(m_tela, nome)); }
    QStringList grupos() { return textos(m_tela->ADOQryConsulta, 1); }
    QStringList centros() { return textos(m_tela->ADOQryDetalhe, 1); }
    // A deleted group gives an empty string, which the delete test uses as its proof that the row
    // is gone.
    QString descricao(int codigo) { return um(QStringLiteral("SELECT dsCusto FROM GpCusto WHERE cdCusto = :c"), {{"c", codigo}}).toString(); }

    TFrmcdGpCusto* m_tela = nullptr;
};

// The component names of the lines on the report's pages.
QStringList linhas(const zv::rel::ModeloPaginas& m)
{
    // A name is added once per drawn line, so it can repeat across groups and pages; callers
    // should test for presence, not compare the whole list.
    QStringList r;
    for (const auto& p : m.paginas)
        for (const auto& i : p.itens)
            if (i.tipo == zv::rel::ItemPagina::Tipo::Linha)
                r << i.nome;
    return r;
}

} // namespace

TEST_F(GruposCusto, AbreComFiltroPorDescricaoEOsCentrosDoGrupoAtual)
{
    cadastra();
    abreTela();
    ASSERT_NE(m_tela, nullptr);
    EXPECT_EQ(m_tela->janelaMdi()->windowTitle(), QStringLiteral("Cadastro de Grupo de Centro de Custo"));
    EXPECT_EQ(m_tela->CmbConsulta->currentText(), QStringLiteral("Descrição"));
    EXPECT_EQ(m_tela->edtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(titulos(m_tela->ADOQryConsulta), (QStringList{QStringLiteral("Código"), QStringLiteral("Grupo(s) de centro de custo")}));
    // Sorted by description, not code: the codes behind these rows are 1, 10, 2.
    EXPECT_EQ(grupos(), (QStringList{QStringLiteral("Despesas"), QStringLiteral("Impostos"), QStringLiteral("Receitas")}));
    // isVisibleTo asks whether the button was hidden relative to the form, so the answer doesn't
    // depend on the window being on screen.
    EXPECT_FALSE(botao(m_tela, "BtnMdImprimir")->isVisibleTo(m_tela));
    EXPECT_TRUE(m_tela->btnImprimir->isEnabled());

    // The lower grid follows the current group.
    EXPECT_EQ(titulos(m_tela->ADOQryDetalhe), (QStringList{QStringLiteral("Código"), QStringLiteral("Centro(s) de custo do grupo selecionado acima")}));
    // Energia is inactive and still listed: the lower grid doesn't filter on dsAtivo.
    EXPECT_EQ(centros(), (QStringList{QStringLiteral("Aluguel"), QStringLiteral("Energia")}));
    clica("BtnMdProximo");
    // The second row is Impostos, which has no centres, so rows left over from Despesas would show
    // up here.
    EXPECT_TRUE(centros().isEmpty());
    clica("BtnMdProximo");
    EXPECT_EQ(centros(), QStringList{QStringLiteral("Vendas")});
    foto(m_tela->janelaMdi(), QStringLiteral("grupos-custo-lista.png"));

    struct Caso {
        int filtro;
        const char* texto;
        QStringList grupos;
    };
    // Index 1 filters by code, so "1" finds 1 and 10. Index 2 filters by description and ignores
    // case, so "re" finds Receitas. Index 0 ignores the text, so "x" still lists the three groups.
    const Caso casos[] = {{1, "1", {"Despesas", "Impostos"}}, {2, "re", {"Receitas"}}, {0, "x", {"Despesas", "Impostos", "Receitas"}},
                          {2, "nada", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        m_tela->CmbConsulta->setCurrentIndex(c.filtro);
        m_tela->edtConsulta->setText(QString::fromUtf8(c.texto));
        m_tela->AtualizaConsulta();
        EXPECT_EQ(grupos(), c.grupos);
    }
    // The last case, "nada", left the upper list empty, so there is no current group and the lower
    // grid must be empty as well.
    EXPECT_TRUE(centros().isEmpty());

    // The data page: no print there.
    m_tela->CmbConsulta->setCurrentIndex(0);
    // The text is still "nada", but index 0 disregards it; the full list returns with Despesas
    // current, which the data page then shows.
    m_tela->AtualizaConsulta();
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    EXPECT_FALSE(m_tela->btnImprimir->isEnabled());
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(m_tela->Edtdescricao->text(), QStringLiteral("Despesas"));
    EXPECT_TRUE(m_tela->EdtCodigo->isReadOnly());
    EXPECT_EQ(acha<QLabel>(m_tela, QStringLiteral("LblDescricao"))->text(), QStringLiteral("Descrição do Grupo *:"));
    foto(m_tela->janelaMdi(), QStringLiteral("grupos-custo-dados.png"));
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroConsulta);
    EXPECT_TRUE(m_tela->btnImprimir->isEnabled());
}

TEST_F(GruposCusto, IncluiAlteraEExcluiSemEvento)
{
    // Only viewing and deleting granted: New asks its include right and writes nothing.
    abreTela(QStringLiteral("VE"));
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    mensagens().limpa();
    clica("BtnMdNovo");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    EXPECT_TRUE(m_tela->Edtdescricao->text().isEmpty());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM GpCusto")).toInt(), 0);
    fecha(QStringLiteral("MicdGpCusto"));
    // The login state and m_linhas outlive the closed screen, so both are reset before the next
    // opening grants a different set of rights.
    EstadoLogin().Permissoes = {};
    m_linhas = 0;

    // Including granted, changing not.
    abreTela(QStringLiteral("VNE"));
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    mensagens().limpa();
    clica("BtnMdNovo");
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    // The table is empty at this point, so the first code proposed is 1.
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_FALSE(m_tela->EdtCodigo->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), m_tela->Edtdescricao);
    // The surrounding spaces are deliberate: the stored description must come back trimmed.
    digita(m_tela->Edtdescricao, QStringLiteral("  Despesas fixas  "));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    EXPECT_EQ(descricao(1), QStringLiteral("Despesas fixas"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    // After saving, the code field is enabled again but stays read-only; it is disabled only while
    // a record is being added or changed.
    EXPECT_TRUE(m_tela->EdtCodigo->isEnabled());
    EXPECT_TRUE(m_tela->EdtCodigo->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), m_tela->Edtdescricao);

    mensagens().limpa();
    // The group just saved is still the current record, so the refusal comes from the missing
    // right and not from an empty form.
    clica("BtnMdAlterar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    fecha(QStringLiteral("MicdGpCusto"));
    EstadoLogin().Permissoes = {};
    m_linhas = 0;

    abreTela();
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    clica("BtnMdAlterar");
    EXPECT_FALSE(m_tela->EdtCodigo->isEnabled());
    m_tela->Edtdescricao->setText(QStringLiteral("Despesas gerais"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    EXPECT_EQ(descricao(1), QStringLiteral("Despesas gerais"));

    mensagens().limpa();
    // The answer must be queued before the click, because the question is raised and answered
    // during it.
    mensagens().responde({false});
    clica("BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Confirma a exclusão deste Grupo de centro de Custo?")});
    EXPECT_FALSE(descricao(1).isEmpty());
    mensagens().limpa();
    // No answer is queued this time and the deletion goes through, so an unanswered question
    // counts as a yes.
    clica("BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste Grupo de centro de Custo?"),
                                                 QStringLiteral("Grupo excluido com sucesso!")}));
    EXPECT_TRUE(descricao(1).isEmpty());
    EXPECT_TRUE(eventos().isEmpty());
}

TEST_F(GruposCusto, FalhasDesfazemEAvisam)
{
    cadastra();
    struct Caso {
        const char* botao;
        const char* recusada;
        // Only the beginning of the message is compared, so whatever follows it, such as the text
        // after the line break in the insert case, may vary.
        const char* mensagem;
        zv::Mensagens::Tipo tipo;
    };
    const Caso casos[] = {
        {"BtnMdNovo", "INSERT", "Inclusão cancelada\n", zv::Mensagens::Tipo::Aviso},
        {"BtnMdAlterar", "UPDATE", "Não é possivel alterar !", zv::Mensagens::Tipo::Informacao},
        {"BtnMdExcluir", "DELETE", "Você não pode excluir este Grupo ", zv::Mensagens::Tipo::Erro},
    };
    // The refusals come after cadastra, since a refused INSERT would also block the seed rows. The
    // three stay in force together for the whole loop.
    for (const Caso& c : casos)
        recusa(QStringLiteral("GpCusto"), QString::fromLatin1(c.recusada));
    abreTela();
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        mensagens().limpa();
        clica(c.botao);
        // New and Change only put the form into editing, and the refused statement runs on save.
        // Delete acts on its own click and leaves the status at Padrao, so it skips this step.
        if (m_tela->Status != TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao)) {
            m_tela->Edtdescricao->setText(QStringLiteral("Outro"));
            clica("BtnMdSalvar");
        }
        EXPECT_TRUE(mensagens().ultimo().startsWith(QString::fromUtf8(c.mensagem))) << mensagens().ultimo().toStdString();
        EXPECT_EQ(mensagens().registros().back().tipo, c.tipo);
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
        // The form must drop "Outro" and show the first group again; the next case starts from
        // that state.
        EXPECT_EQ(m_tela->Edtdescricao->text(), QStringLiteral("Despesas"));
        EXPECT_EQ(coluna(QStringLiteral("SELECT dsCusto FROM GpCusto ORDER BY cdCusto")),
                  (QStringList{QStringLiteral("Despesas"), QStringLiteral("Receitas"), QStringLiteral("Impostos")}));
    }
}

TEST_F(GruposCusto, RelatorioComOuSemOsCentros)
{
    cadastra();
    abreTela();

    // Yes: each group with its centres; a group without centres has one line with "Inativo" only.
    mensagens().responde({true});
    // The click runs inside previa so that the report it opens can be captured and returned.
    auto com = previa([&] { zv::teste::clica(m_tela->btnImprimir); }, QStringLiteral("grupos-custo-relatorio-centros.png"));
    ASSERT_NE(com, nullptr);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Exibir os centros de custo dos grupos listados?")});
    EXPECT_EQ(com->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Relatório de grupo de centro de custo")});
    EXPECT_EQ(com->textosDe(QStringLiteral("QRDBText2")), (QStringList{QStringLiteral("Despesas"), QStringLiteral("Impostos"), QStringLiteral("Receitas")}));
    // One entry per detail line: two for Despesas, a blank one for Impostos, one for Receitas. The
    // status list below pairs with it by position.
    EXPECT_EQ(com->textosDe(QStringLiteral("QRDBText4")), (QStringList{QStringLiteral("Aluguel"), QStringLiteral("Energia"), QString(), QStringLiteral("Vendas")}));
    EXPECT_EQ(com->textosDe(QStringLiteral("QRDBText5")),
              (QStringList{QStringLiteral("Ativo"), QStringLiteral("Inativo"), QStringLiteral("Inativo"), QStringLiteral("Ativo")}));
    // The heading appears once per group, including Impostos, which has no centres.
    EXPECT_EQ(com->textosDe(QStringLiteral("QRLabel3")), QStringList(3, QStringLiteral("Centro(s) de custo:")));
    EXPECT_TRUE(linhas(*com).contains(QStringLiteral("QRShapeGrupo")));
    EXPECT_FALSE(linhas(*com).contains(QStringLiteral("QRShapeRodape")));

    // No: a plain list of the groups, the rule under the page header instead.
    mensagens().limpa();
    mensagens().responde({false});
    auto sem = previa([&] { zv::teste::clica(m_tela->btnImprimir); }, QStringLiteral("grupos-custo-relatorio-grupos.png"));
    ASSERT_NE(sem, nullptr);
    EXPECT_EQ(sem->textosDe(QStringLiteral("QRDBText2")), (QStringList{QStringLiteral("Despesas"), QStringLiteral("Impostos"), QStringLiteral("Receitas")}));
    EXPECT_TRUE(sem->textosDe(QStringLiteral("QRDBText4")).isEmpty());
    EXPECT_TRUE(sem->textosDe(QStringLiteral("QRLabel3")).isEmpty());
    EXPECT_FALSE(linhas(*sem).contains(QStringLiteral("QRShapeGrupo")));
    EXPECT_TRUE(linhas(*sem).contains(QStringLiteral("QRShapeRodape")));

    // A filter that finds nothing shows nothing and asks nothing.
    m_tela->edtConsulta->setText(QStringLiteral("nada"));
    mensagens().limpa();
    // The filter text was changed without calling AtualizaConsulta, so printing itself must take
    // the new text into account. A null result means no preview opened.
    EXPECT_EQ(previa([&] { zv::teste::clica(m_tela->btnImprimir); }, QStringLiteral("nada.png")), nullptr);
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// A group another station deleted while this one renames it: refused naming it, nothing written;
// another station's rename refuses this one's rename.
TEST_F(GruposCusto, AlteracaoDeGrupoExcluidoOuRenomeadoEmOutraEstacao)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the cost centres of the group
    cadastra();
    abreTela();
    ASSERT_NE(m_tela, nullptr);
    // Group 10 is not the first row of the list, so it has to be made current before editing.
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCusto"), 10));
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    clica("BtnMdAlterar");
    m_tela->Edtdescricao->selectAll();
    digita(m_tela->Edtdescricao, QStringLiteral("Impostos e taxas"));
    // The outside delete has to fall between starting the change and saving it; earlier, the
    // screen would not be holding a copy of a row that has since vanished.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM GpCusto WHERE cdCusto = 10"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    // The message names the group by the description read from the table, "Impostos", not by the
    // text just typed.
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("o grupo de centro de custo 10 - Impostos"))});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM GpCusto WHERE cdCusto = 10")).toInt(), 0);

    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCusto"), 1));
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    clica("BtnMdAlterar");
    m_tela->Edtdescricao->selectAll();
    digita(m_tela->Edtdescricao, QStringLiteral("Despesas fixas"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE GpCusto SET dsCusto = 'Gastos' WHERE cdCusto = 1"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    // Here too the old description is used, neither the typed text nor the other station's
    // "Gastos", which stays in the table.
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o grupo de centro de custo 1 - Despesas"))});
    EXPECT_EQ(descricao(1), QStringLiteral("Gastos"));

    // A group another station deleted since the list was read: its delete says so.
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCusto"), 1));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM GpCusto WHERE cdCusto = 1"));
    mensagens().limpa();
    mensagens().responde({true});
    clica("BtnMdExcluir");
    // Only the last message is compared because the confirmation question comes before it.
    // "Gastos" in the name shows that the screen reread the row after the refused rename.
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("o grupo de centro de custo 1 - Gastos")));
}
