/*
 * Drives the cost centre screen against one seeded set of groups and centres, covering its
 * filters, edits, deletion, report and keyboard use. cadastra has to run before abreTela, because
 * the screen warns on opening when there are no groups. From there mostra picks a centre and opens
 * the data page, clica presses buttons, and linha reads the stored row back as one string to
 * compare. Messages, event rows and the error log are checked next to the table. Rows changed
 * through a second connection test what happens when two stations edit the same centre.
 */
#include "people/parametros/CdCustos.h"
#include "platform/db/CopiaRegistro.h"
#include "TesteParametros.h"
#include "platform/ui/FiltroTeclado.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>

using namespace zv::teste;

namespace {

// Fixture with the seed rows and helpers. The tests call cadastra themselves, so that one of them
// can start with no groups at all.
class CentrosCusto : public TesteParametros {
protected:
    // Two groups; credit and debit centres, one of them inactive, and the built-in freight centre.
    void cadastra()
    {
        // Beware of cdCusto: here it is the group's own key, and in TpLancto it is the group a
        // centre belongs to. A centre's own code is cdTipo. Groups go in first because the centres
        // name them.
        sql(QStringLiteral("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (1, 'Despesas'), (2, 'Receitas')"));
        // Descriptions, codes and insertion order all sort differently, so a wrong order shows. 3
        // and 5 are inactive, and 24 alone has dsExcluir 'N'. As the highest code, 24 also decides
        // what New proposes.
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, cdCusto, dsStatus, dsExcluir, dsMemo, dsAtivo, dsFlag) VALUES "
                           "(1, 'Vendas', 2, 'C', 'S', 'Vendas à vista', 'S', NULL), "
                           "(2, 'Aluguel', 1, 'D', 'S', NULL, 'S', NULL), "
                           "(3, 'Energia', 1, 'D', 'S', NULL, 'N', NULL), "
                           "(24, 'FRETE', 1, 'D', 'N', 'Fretes pagos', 'S', 'S'), "
                           "(5, 'Serviços', 2, 'C', 'S', NULL, 'N', NULL)"));
    }
    void abreTela(const QString& modos = QStringLiteral("VNAEI")) { m_tela = abre<TFrmCdCustos>("MiCustos", 104, modos); }
    void clica(const char* nome) { zv::teste::clica(botao(m_tela, nome)); }
    QStringList codigos() { return textos(m_tela->ADOQryConsulta, 0); }
    // Clicks the radio button itself, so the screen reacts as it would to a user. Its name is the
    // group's plus "Item" and the index, such as RgTipoItem1.
    void escolhe(TGrupoOpcoes* g, int i)
    {
        zv::teste::clica(acha<QAbstractButton>(g, g->objectName() + QStringLiteral("Item") + QString::number(i)));
    }
    // "descrição|grupo|tipo|excluir|memo|ativo" of a centre.
    QString linha(int codigo)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsCusto, cdCusto, dsStatus, dsExcluir, dsMemo, dsAtivo FROM TpLancto WHERE cdTipo = :c"));
        q.executa({{"c", codigo}});
        // A missing centre gives an empty string. An existing one cannot, as its five separators
        // are there even when the fields are empty, so isEmpty means that the row is gone.
        if (!q.proxima())
            return {};
        QStringList v;
        // A NULL column becomes an empty piece: Aluguel, which has no memo, reads
        // "Aluguel|1|D|S||S".
        for (int i = 0; i < 6; ++i)
            v << q.valor(i).toString();
        return v.join(QLatin1Char('|'));
    }
    void mostra(int codigo)
    {
        // The centre has to be in the current list. The list starts with debit centres, so 2, 3
        // and 24 can be shown right after opening, but 1 and 5 cannot. A failure here leaves this
        // helper only, and the test goes on.
        ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdTipo"), codigo));
        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    }

    TFrmCdCustos* m_tela = nullptr;
};

} // namespace

// Without groups the screen still opens and New still works; it is the save that is refused,
// because a centre must have a group.
TEST_F(CentrosCusto, SemGrupoAvisaAoAbrirERecusaSalvar)
{
    abreTela();
    ASSERT_NE(m_tela, nullptr);
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Para cadastrar os centros de custo você deverá cadastrar primeiro o grupo dos centros de custos!"
                                         "\n \nAcesse o menu de CADASTRO>PARAMETROS e selecione a opção Grupo de Centro de Custo")});
    EXPECT_EQ(m_tela->janelaMdi()->windowTitle(), QStringLiteral("Cadastro de centros de custo"));
    EXPECT_EQ(m_tela->CbGrupoCusto->count(), 0);

    // An empty table proposes 1; without a group nothing is saved.
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    clica("BtnMdNovo");
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("1"));
    EXPECT_TRUE(m_tela->chkAtivo->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtDescricao);
    m_tela->EdtDescricao->setText(QStringLiteral("Vendas"));
    // Drops the warning given on opening, so that the refusal is compared alone.
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um grupo para este centro de custo!")});
    // The refused save stays in Novo, so what was typed can still be completed.
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TpLancto")).toInt(), 0);
}

TEST_F(CentrosCusto, FiltrosDaListaComecamPorDebito)
{
    cadastra();
    abreTela();
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_EQ(m_tela->edtConsulta->text(), QStringLiteral("%"));
    // The base form's filter box is hidden here; three radio groups take its place.
    EXPECT_FALSE(m_tela->CmbConsulta->isVisibleTo(m_tela));
    EXPECT_EQ(m_tela->RgTipo->itemAtual(), QStringLiteral("Débito"));
    EXPECT_EQ(m_tela->RadioGroup2->itemAtual(), QStringLiteral("Descrição"));
    EXPECT_EQ(m_tela->RGAtvInatv->itemAtual(), QStringLiteral("Todos"));
    // The query returns more columns than the grid shows, so hidden ones are skipped before the
    // headings are compared.
    QStringList visiveis;
    for (int c = 0; c < m_tela->ADOQryConsulta->columnCount(); ++c)
        if (!m_tela->DBGrid1->isColumnHidden(c))
            visiveis << m_tela->ADOQryConsulta->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(visiveis, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Código do Grupo"),
                                     QStringLiteral("Tipo"), QStringLiteral("Excluir")}));
    EXPECT_EQ(codigos(), (QStringList{"2", "3", "24"}));
    foto(m_tela->janelaMdi(), QStringLiteral("centros-custo-lista.png"));

    // Indexes into the three radio groups. tipo: 0 both kinds, 1 credit, 2 debit. ordem: 0
    // description, 1 code. situacao: 0 both, 1 active, 2 inactive.
    struct Caso {
        int tipo, ordem, situacao;
        const char* texto;
        QStringList codigos;
    };
    // By code, 5 comes before 24, so codes sort as numbers and not as text. "e" among debit
    // centres finds Energia but not FRETE, since the text has to match from the start unless it
    // carries its own "%".
    const Caso casos[] = {
        {1, 0, 0, "%", {"5", "1"}},
        {0, 0, 0, "", {"2", "3", "24", "5", "1"}},
        {0, 1, 0, "", {"1", "2", "3", "5", "24"}},
        {0, 1, 1, "", {"1", "2", "24"}},
        {0, 1, 2, "", {"3", "5"}},
        {2, 0, 0, "e", {"3"}},
        {0, 0, 0, "%ia", {"3"}},   // "%" inside the text is a wild card
        {0, 0, 0, "SERVI", {"5"}}, // case and accents ignored
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        escolhe(m_tela->RgTipo, c.tipo);
        escolhe(m_tela->RadioGroup2, c.ordem);
        escolhe(m_tela->RGAtvInatv, c.situacao);
        // Choosing an option sends the focus back to the search text, ready for typing.
        EXPECT_EQ(QApplication::focusWidget(), m_tela->edtConsulta);
        // In the first case "%" is already in the field, so setting it changes nothing and the
        // radio choice alone must have refreshed the list.
        m_tela->edtConsulta->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(codigos(), c.codigos);
    }

    // Inactive centres are written in red (but the current row).
    escolhe(m_tela->RGAtvInatv, 0);
    m_tela->edtConsulta->setText(QString());
    // Fixes which row is which for the colour checks: rows 1 and 3 are the inactive Energia and
    // Serviços, row 2 is FRETE.
    ASSERT_EQ(codigos(), (QStringList{"2", "3", "24", "5", "1"}));
    // Makes row 0 current, so that neither inactive row is, as the current row is exempt from the
    // red.
    m_tela->BtnMdPrimeiroClick();
    // Calls the drawing hook directly and reads the colour it leaves, instead of examining painted
    // pixels. Black is set first, so a row the hook does not touch comes back black.
    const auto corDoTexto = [&](int linha) {
        QStyleOptionViewItem opcao;
        opcao.palette.setColor(QPalette::Text, Qt::black);
        m_tela->DBGrid1DrawColumnCell(opcao, m_tela->ADOQryConsulta->index(linha, 1));
        return opcao.palette.color(QPalette::Text);
    };
    EXPECT_EQ(corDoTexto(1), QColor(Qt::red));
    EXPECT_EQ(corDoTexto(3), QColor(Qt::red));
    EXPECT_EQ(corDoTexto(2), QColor(Qt::black));
    // The current row is painted as on every list, inactive or not.
    m_tela->BtnMdProximoClick();
    // Row 1 is still inactive and was red a moment ago; becoming the current row is what changed
    // it.
    EXPECT_EQ(corDoTexto(1), QColor(Qt::black));
}

TEST_F(CentrosCusto, IncluiComoExcluivelEAlteraComEvento)
{
    cadastra();
    abreTela();
    mostra(2); // a debit centre: the kind stays "Débito" on New
    clica("BtnMdNovo");
    // The highest code plus one: 24 gives 25, and the free code 4 is not reused.
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("25"));
    EXPECT_TRUE(m_tela->EdtDescricao->text().isEmpty());
    // New clears the group, and its code with it, so one has to be chosen on purpose.
    EXPECT_EQ(m_tela->CbGrupoCusto->currentIndex(), -1);
    EXPECT_TRUE(m_tela->EdtCdCusto->text().isEmpty());
    EXPECT_EQ(m_tela->RgCredDeb->itemAtual(), QStringLiteral("Débito"));
    // Groups by description; choosing one shows its code.
    EXPECT_EQ(m_tela->CbGrupoCusto->itemText(0), QStringLiteral("Despesas"));
    m_tela->CbGrupoCusto->setCurrentIndex(m_tela->CbGrupoCusto->findText(QStringLiteral("Receitas")));
    EXPECT_EQ(m_tela->EdtCdCusto->text(), QStringLiteral("2"));
    // The field stops at 20 characters, which falls just after the blank that follows "recebidas".
    digita(m_tela->EdtDescricao, QStringLiteral("Comissões recebidas e mais"));
    EXPECT_EQ(m_tela->EdtDescricao->text(), QStringLiteral("Comissões recebidas "));
    m_tela->RgCredDeb->setItemIndex(0);
    m_tela->chkAtivo->setChecked(false);
    m_tela->Memo1->setPlainText(QStringLiteral("Comissões de parceiros"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    // The trailing blank is stored as typed, unlike the names of positions and sectors, which are
    // trimmed. The first S is the deletable mark, which the screen sets by itself.
    EXPECT_EQ(linha(25), QStringLiteral("Comissões recebidas |2|C|S|Comissões de parceiros|N"));
    // The searches' "Ativos"/"Inativos" and the centre's activity follow the box ticked here.
    const QString marca = QStringLiteral("SELECT dsFlag FROM TpLancto WHERE cdTipo = :c");
    // dsAtivo and dsFlag both come from the one box, so a save has to write the two together.
    EXPECT_EQ(um(marca, {{"c", 25}}).toString(), QStringLiteral("N"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    EXPECT_TRUE(m_tela->EdtDescricao->isReadOnly());
    EXPECT_FALSE(m_tela->CbGrupoCusto->isEnabled());

    // A centre made here: every field changes.
    mostra(2);
    mensagens().limpa();
    clica("BtnMdAlterar");
    // An ordinary centre opens for change without a word; the built-in one gives a notice at this
    // point.
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_FALSE(m_tela->EdtDescricao->isReadOnly());
    EXPECT_TRUE(m_tela->chkAtivo->isEnabled());
    m_tela->EdtDescricao->selectAll();
    digita(m_tela->EdtDescricao, QStringLiteral("Aluguel da loja"));
    m_tela->CbGrupoCusto->setCurrentIndex(m_tela->CbGrupoCusto->findText(QStringLiteral("Receitas")));
    m_tela->RgCredDeb->setItemIndex(0);
    m_tela->chkAtivo->setChecked(false);
    m_tela->Memo1->setPlainText(QStringLiteral("Aluguel recebido"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // Group, kind, memo and activity have all moved from "Aluguel|1|D|S||S"; the deletable mark
    // alone stays as it was.
    EXPECT_EQ(linha(2), QStringLiteral("Aluguel da loja|2|C|S|Aluguel recebido|N"));
    EXPECT_EQ(um(marca, {{"c", 2}}).toString(), QStringLiteral("N"));
    // The centre's code is part of the event's text here, and the second part is left empty.
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Cadastro de Centro de Custo. Cod: 25||7|7"),
                                      QStringLiteral("Alteração de Centro de Custo. Cod: 2||7|7")}));
    foto(m_tela->janelaMdi(), QStringLiteral("centros-custo-dados.png"));
}

TEST_F(CentrosCusto, CentroEmbutidoMudaSoGrupoEObservacaoENuncaEExcluido)
{
    cadastra();
    abreTela();
    // Centre 24 is the one seeded as not deletable.
    mostra(24);
    EXPECT_EQ(m_tela->EdtDescricao->text(), QStringLiteral("FRETE"));
    EXPECT_EQ(m_tela->CbGrupoCusto->currentText(), QStringLiteral("Despesas"));
    EXPECT_EQ(m_tela->EdtCdCusto->text(), QStringLiteral("1"));
    EXPECT_EQ(m_tela->Memo1->toPlainText(), QStringLiteral("Fretes pagos"));

    // The notice comes when the change begins, before anything can be typed into the closed
    // fields.
    clica("BtnMdAlterar");
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Só será permitido alterar os campos observação e grupo deste Centro de Custo")});
    // The message promises the memo and the group: both are open, nothing else.
    EXPECT_TRUE(m_tela->CbGrupoCusto->isEnabled());
    EXPECT_FALSE(m_tela->Memo1->isReadOnly());
    EXPECT_TRUE(m_tela->EdtDescricao->isReadOnly());
    EXPECT_FALSE(m_tela->chkAtivo->isEnabled());
    EXPECT_FALSE(acha<QAbstractButton>(m_tela->RgCredDeb, QStringLiteral("RgCredDebItem0"))->isEnabled());
    foto(m_tela->janelaMdi(), QStringLiteral("centros-custo-embutido.png"));

    m_tela->CbGrupoCusto->setCurrentIndex(m_tela->CbGrupoCusto->findText(QStringLiteral("Receitas")));
    m_tela->Memo1->setPlainText(QStringLiteral("Fretes de entrega"));
    // Whatever else the fields show is not written.
    m_tela->EdtDescricao->setText(QStringLiteral("OUTRO"));
    // Read-only and disabled fields still accept values set from code. That makes them differ from
    // the stored row, so the check below proves that the save leaves them out.
    m_tela->chkAtivo->setChecked(false);
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    // Just the group, 1 to 2, and the memo have changed. Description, kind and activity are as
    // seeded, whatever the fields showed.
    EXPECT_EQ(linha(24), QStringLiteral("FRETE|2|D|N|Fretes de entrega|S"));
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração de Centro de Custo. Cod: 24||7|7")});

    mensagens().limpa();
    clica("BtnMdExcluir");
    // Refused outright: the confirmation is never asked.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Este Centro de custo não pode ser excluído!")});
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Aviso);
    EXPECT_FALSE(linha(24).isEmpty());
}

TEST_F(CentrosCusto, ExcluiSemEventoEFalhaAvisa)
{
    cadastra();
    abreTela();
    mostra(3);
    mensagens().responde({false});
    clica("BtnMdExcluir");
    // A refused confirmation ends there, with no second message and the row in place.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Confirma a exclusão?")});
    EXPECT_FALSE(linha(3).isEmpty());

    mensagens().limpa();
    clica("BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão?"), QStringLiteral("Centro de custo excluído com sucesso!")}));
    EXPECT_TRUE(linha(3).isEmpty());
    // Deleting a centre writes no event row, while adding and changing one do.
    EXPECT_TRUE(eventos().isEmpty());
    // After a deletion the screen moves to the first row left, here centre 2. The next deletion in
    // this test acts on that one.
    EXPECT_EQ(m_tela->linhaAtual(), 0);
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtCodigo);

    // Makes the database itself refuse the deletion, so the failure arises after the confirmation.
    recusa(QStringLiteral("TpLancto"), QStringLiteral("DELETE"));
    mensagens().limpa();
    clica("BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão?"), QStringLiteral("Não é possível excluir este Centro de Custo!")}));
    // Five seeded centres less the one deleted above.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TpLancto")).toInt(), 4);
}

TEST_F(CentrosCusto, FalhaAoSalvarDesfazRegistraEAvisa)
{
    cadastra();
    // The centre's table still accepts writes; it is the event that fails. An unchanged TpLancto
    // therefore shows that both belong to one transaction.
    recusa(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
    abreTela();
    mostra(2);
    clica("BtnMdNovo");
    m_tela->EdtDescricao->setText(QStringLiteral("Juros"));
    m_tela->CbGrupoCusto->setCurrentIndex(0);
    mensagens().limpa();
    clica("BtnMdSalvar");
    // Must hold before the checks below, which read the last message and would have nothing to
    // read in an empty list.
    ASSERT_EQ(mensagens().registros().size(), 1u);
    // The first line is fixed and more text follows it, so just the start is compared.
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Inclusão cancelada\n"))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Aviso);
    EXPECT_TRUE(logErros().contains(QStringLiteral("| 7 | CdCustos.BtnMdSalvarClick | "))) << logErros().toStdString();
    // The five seeded centres and nothing more: "Juros" was undone.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TpLancto")).toInt(), 5);
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));

    mostra(2);
    clica("BtnMdAlterar");
    m_tela->EdtDescricao->setText(QStringLiteral("Outro"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    // A failed change gives one fixed sentence, compared whole, unlike a failed addition.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não foi possivel alterar os dados!")});
    EXPECT_EQ(linha(2), QStringLiteral("Aluguel|1|D|S||S"));
    // The field is filled again from the stored row, so the rejected "Outro" does not stay on
    // screen.
    EXPECT_EQ(m_tela->EdtDescricao->text(), QStringLiteral("Aluguel"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
}

TEST_F(CentrosCusto, RelatorioDaListaFiltrada)
{
    cadastra();
    abreTela();
    // The report must repeat the list: the same filter, the same order by description, and a title
    // that names the kind unless both are listed.
    struct Caso {
        int tipo;
        const char* titulo;
        QStringList codigos;
        QStringList descricoes;
    };
    const Caso casos[] = {
        {2, "Relatório dos centros de custo de Débito", {"2", "3", "24"}, {"Aluguel", "Energia", "FRETE"}},
        {1, "Relatório dos centros de custo de Crédito", {"5", "1"}, {"Serviços", "Vendas"}},
        {0, "Relatório dos centros de custo", {"2", "3", "24", "5", "1"}, {"Aluguel", "Energia", "FRETE", "Serviços", "Vendas"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        escolhe(m_tela->RgTipo, c.tipo);
        // The report is asked for from the list page, where its button has to be enabled.
        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroConsulta);
        ASSERT_TRUE(botao(m_tela, "BtnMdImprimir")->isEnabled());
        // previa runs the click and hands back the report's pages to be read; the number in the
        // picture's name is the filter index, such as relatorio-2.
        auto modelo = previa([&] { clica("BtnMdImprimir"); }, QStringLiteral("centros-custo-relatorio-%1.png").arg(c.tipo));
        ASSERT_NE(modelo, nullptr);
        EXPECT_EQ(modelo->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QString::fromUtf8(c.titulo)});
        EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBText1")), c.codigos);
        EXPECT_EQ(modelo->textosDe(QStringLiteral("QRDBText2")), c.descricoes);
        EXPECT_EQ(modelo->textosDe(QStringLiteral("QRLabel3")), QStringList{QStringLiteral("Listados:")});
        // The total printed after "Listados:" has to equal the rows: 3 for debit, 2 for credit, 5
        // for both.
        EXPECT_EQ(modelo->textosDe(QStringLiteral("QRExpr1")), QStringList{QString::number(c.codigos.size())});
        const zv::rel::ItemPagina* codigo = modelo->item(0, QStringLiteral("QRDBText1"));
        ASSERT_NE(codigo, nullptr);
        // Tested as a bit, because an alignment value can carry a vertical part beside the
        // horizontal one.
        EXPECT_TRUE(codigo->alinhamento & Qt::AlignRight);
    }
}

TEST_F(CentrosCusto, VoltarAJanelaMostraAListaComOTipoEmFoco)
{
    cadastra();
    abreTela();
    // Leaves the data page showing, so that the return to the list page below is a real change.
    mostra(2);
    QMdiSubWindow* outra = p->mdi()->addSubWindow(new QWidget);
    outra->show();
    p->mdi()->setActiveSubWindow(outra);
    processa();
    p->mdi()->setActiveSubWindow(m_tela->janelaMdi());
    processa();
    EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroConsulta);
    // Has to stop the test when nothing has the focus, since the next line goes through that
    // widget.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The focus lands on a radio button inside the group and not on the group itself, so the
    // parent is compared.
    EXPECT_EQ(QApplication::focusWidget()->parentWidget(), m_tela->RgTipo);
}

TEST_F(CentrosCusto, EnterPercorreOsCamposEQuebraLinhaNoMemo)
{
    zv::FiltroTeclado::instala(); // Enter moves on, as in the program
    cadastra();
    abreTela();
    mostra(2);
    clica("BtnMdAlterar");
    // The first Enter is sent to this field, so the change has to begin with the focus here.
    ASSERT_EQ(QApplication::focusWidget(), m_tela->EdtDescricao);
    tecla(m_tela->EdtDescricao, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m_tela->CbGrupoCusto);
    m_tela->Memo1->setFocus();
    processa();
    digita(m_tela->Memo1, QStringLiteral("Primeira"));
    // The key event carries the carriage return that a real Enter brings. In the memo it must add
    // a line, where in the other fields it moves the focus.
    tecla(m_tela->Memo1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    processa();
    EXPECT_EQ(QApplication::focusWidget(), m_tela->Memo1);
    digita(m_tela->Memo1, QStringLiteral("Segunda"));
    // One line break between the words: Enter was neither swallowed nor handled twice.
    EXPECT_EQ(m_tela->Memo1->toPlainText(), QStringLiteral("Primeira\nSegunda"));
    // Out of the memo Enter moves on again.
    m_tela->EdtDescricao->setFocus();
    processa();
    // Repeats the first step, to show that having been in the memo does not leave Enter breaking
    // lines elsewhere.
    tecla(m_tela->EdtDescricao, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), m_tela->CbGrupoCusto);
}

// Another station changed the centre's memo while this one renames it: both stay; both renaming it
// refuses this one's save, naming the centre; one deleted meanwhile is said to be gone.
TEST_F(CentrosCusto, AlteracaoGuardaOQueOutraEstacaoFez)
{
    cadastra();
    abreTela();
    ASSERT_NE(m_tela, nullptr);
    mostra(2);
    clica("BtnMdAlterar");
    m_tela->EdtDescricao->selectAll();
    digita(m_tela->EdtDescricao, QStringLiteral("Aluguel da loja"));
    // Touches a column that this station leaves alone. Were the save to write the memo as it was
    // loaded, which is empty, "Vence dia 10" would be lost.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE TpLancto SET dsMemo = 'Vence dia 10' WHERE cdTipo = 2"));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    EXPECT_EQ(linha(2), QStringLiteral("Aluguel da loja|1|D|S|Vence dia 10|S"));

    // Shows the centre again, so the second round starts from a copy holding "Aluguel da loja",
    // the name the refusal quotes.
    mostra(2);
    clica("BtnMdAlterar");
    m_tela->EdtDescricao->selectAll();
    digita(m_tela->EdtDescricao, QStringLiteral("Aluguéis"));
    // This time both stations change the same column, and the save has to give way.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE TpLancto SET dsCusto = 'Aluguel e condomínio' WHERE cdTipo = 2"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o centro de custo 2 - Aluguel da loja"))});
    // "Aluguéis" was not written; the other station's name and the earlier memo both stand.
    EXPECT_EQ(linha(2), QStringLiteral("Aluguel e condomínio|1|D|S|Vence dia 10|S"));

    // Shown before it is deleted elsewhere, so the screen still holds a row that the table no
    // longer has.
    mostra(3);
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM TpLancto WHERE cdTipo = 3"));
    mensagens().limpa();
    mensagens().responde({true});
    clica("BtnMdExcluir");
    // The loss is noticed after the confirmation, and the user is told that the record is gone
    // instead of being told that the deletion succeeded.
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão?"),
                                                 zv::db::mensagemCopiaExcluida(QStringLiteral("o centro de custo 3 - Energia"))}));
}
