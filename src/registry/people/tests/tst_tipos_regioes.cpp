/*
 * Runs the customer type and region screens, two registries of a code and a description, through
 * the same scenarios and checks what they show, store and log. The differences between them are
 * data in a TelaTipoRegiao, so most tests are one body looped over Tipos and Regioes. A pass
 * usually puts rows in the table by SQL, opens the screen with abreTela, which leaves it in m_tela
 * for the helpers, clicks buttons by name and compares messages, rows and LogEventos. Both passes
 * run inside one test on the same database and message record, so each closes its screen and
 * removes whatever would disturb the next.
 */
#include "people/parametros/CdRegioes.h"
#include "platform/db/CopiaRegistro.h"
#include "TextoTeste.h"
#include "people/parametros/CdTPCliente.h"
#include "TesteParametros.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlQueryModel>
#include <QTableView>

using namespace zv::teste;

namespace {

// What the test needs to tell the two screens apart.
struct TelaTipoRegiao {
    const char* item;
    int tag;
    // The table and column names are pasted into SQL text, so they must be plain identifiers. Only
    // values are bound.
    const char* tabela;
    const char* codigo;
    const char* descricao;
    const char* colunaCliente; // Cliente's column that uses the code
    // Held without the " *" that the data page shows after it, because the message about required
    // fields quotes the bare label.
    const char* rotulo;
    const char* titulo;
    // Expected twice: as the third entry of the filter combo and as the heading of the list's
    // second column.
    const char* terceiroFiltro;
    const char* eventoInclusao;
    const char* eventoAlteracao;
    // Empty means that deleting writes no event. The delete test then expects no event rows and
    // leaves out its rollback part.
    const char* eventoExclusao;
    const char* pergunta;
    const char* emUso;
    const char* excluido;
    const char* falhaExclusao;
};

// The values are matched to the fields by position and nearly all are strings, so two swapped
// texts would still compile. Keep the order of the struct.
const TelaTipoRegiao Tipos{"MiTipodeCliente", 106, "TpCliente", "cdCodigo", "nmTipo", "cdCodigo", "Tipo de Cliente",
                 "Cadastro de tipos de clientes", "Tipo", "Inclusão de Tipo de Cliente", "Alteração de Tipo de Cliente",
                 "Exclusão de Tipo de Cliente", "Confirma a exclusão deste tipo de cliente?",
                 "Tipo de cliente não pode ser excluído!", "Tipo de cliente excluído com sucesso!", "Exclusão cancelada!"};
// The label is "Região" and the filter "Regiao". They are separate fields because the screen is
// expected to show both spellings.
const TelaTipoRegiao Regioes{"MiRegiao", 116, "Regiao", "cdRegiao", "dsRegiao", "cdRegiao", "Região", "Cadastro de regiões", "Regiao",
                   "Inclusão de Rota / Região", "Alteração de Rota / Região", "", // a region's delete writes no event
                   "Confirma a exclusão desta Região?",
                   "Região não pode ser excluida. Existe algum cliente lotado nessa região!", "Região excluída com sucesso!",
                   "Você não  pode excluir essa região!"};

// Keeps the open screen between calls, so the helpers below need only a button name or a column
// number.
class TiposRegioes : public TesteParametros {
protected:
    // The default modos let New, Change and Delete through. The rights test passes "V" alone and
    // expects all three to be refused.
    TFrmCdCodigoDescricao* abreTela(const TelaTipoRegiao& t, const QString& modos = QStringLiteral("VNAEI"))
    {
        m_tela = abre<TFrmCdCodigoDescricao>(t.item, t.tag, modos);
        return m_tela;
    }
    // Writes straight to the table, past the screen, so no event or message comes from it. That
    // lets it prepare rows and also play another workstation.
    void insere(const TelaTipoRegiao& t, int codigo, const QString& descricao)
    {
        sql(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:c, :d)").arg(u(t.tabela), u(t.codigo), u(t.descricao)),
            {{"c", codigo}, {"d", descricao}});
    }
    // A row that does not exist comes back as an empty string, which is how the delete test sees
    // that the code is gone.
    QString descricaoDe(const TelaTipoRegiao& t, int codigo)
    {
        // The markers are filled by number, not by their place in the text: for types this gives
        // SELECT nmTipo FROM TpCliente WHERE cdCodigo = :c.
        return um(QStringLiteral("SELECT %3 FROM %1 WHERE %2 = :c").arg(u(t.tabela), u(t.codigo), u(t.descricao)), {{"c", codigo}})
            .toString();
    }
    int linhas(const TelaTipoRegiao& t) { return um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(u(t.tabela))).toInt(); }
    // Reads what the screen's query holds, not the table, so it shows whether the list was
    // refreshed. Column 0 is the code, 1 the description.
    QStringList listados(int coluna = 1) { return textos(m_tela->ADOQryConsulta, coluna); }
    // The qualified name is needed: inside the class this member hides the free function of the
    // same name.
    void clica(const char* nome) { zv::teste::clica(botao(m_tela, nome)); }

    // Set by abreTela and not reset when the screen is closed, so use it only between abreTela and
    // fecha.
    TFrmCdCodigoDescricao* m_tela = nullptr;
};

} // namespace

TEST_F(TiposRegioes, AbremDoMenuComTituloFiltrosColunasEPaginaDeDados)
{
    for (const TelaTipoRegiao* t : {&Tipos, &Regioes}) {
        SCOPED_TRACE(t->item);
        // Varejo goes in first, so a list in order of insertion would not pass the check for
        // Atacado before Varejo.
        insere(*t, 2, QStringLiteral("Varejo"));
        insere(*t, 1, QStringLiteral("Atacado"));
        abreTela(*t);
        // Stops the test here, since everything below dereferences the pointer.
        ASSERT_NE(m_tela, nullptr);
        EXPECT_EQ(m_tela->janelaMdi()->windowTitle(), u(t->titulo));
        // The menu item stays disabled while its screen is open and must be enabled again after
        // fecha, checked at the end of the pass.
        EXPECT_FALSE(item(u(t->item))->isEnabled());
        EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroConsulta);
        QStringList filtros;
        for (int i = 0; i < m_tela->CmbConsulta->count(); ++i)
            filtros << m_tela->CmbConsulta->itemText(i);
        EXPECT_EQ(filtros, (QStringList{QStringLiteral("Todos"), QStringLiteral("Codigo"), u(t->terceiroFiltro)}));
        EXPECT_EQ(m_tela->CmbConsulta->currentIndex(), 0);
        // "Todos" lists by description.
        EXPECT_EQ(titulos(m_tela->ADOQryConsulta), (QStringList{QStringLiteral("Código"), u(t->terceiroFiltro)}));
        EXPECT_EQ(listados(), (QStringList{QStringLiteral("Atacado"), QStringLiteral("Varejo")}));
        // Types print nothing and hide the button; regions show a button that does nothing.
        EXPECT_EQ(botao(m_tela, "BtnMdImprimir")->isVisibleTo(m_tela), t == &Regioes);
        // The item name is part of the file name, so the second pass does not overwrite the
        // pictures of the first.
        foto(m_tela->janelaMdi(), QStringLiteral("%1-lista.png").arg(u(t->item)));

        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
        // The data page follows the list's current row. That is the first by description, so code
        // 1, and Next then goes to Varejo.
        EXPECT_EQ(m_tela->EdtCodgrup->text(), QStringLiteral("1"));
        EXPECT_EQ(m_tela->EdtGrupo->text(), QStringLiteral("Atacado"));
        EXPECT_TRUE(m_tela->EdtGrupo->isReadOnly());
        EXPECT_FALSE(m_tela->EdtCodgrup->isEnabled());
        EXPECT_EQ(acha<QLabel>(m_tela, QStringLiteral("LblGrupo"))->text(), u(t->rotulo) + QStringLiteral(" *"));
        clica("BtnMdProximo");
        EXPECT_EQ(m_tela->EdtGrupo->text(), QStringLiteral("Varejo"));
        foto(m_tela->janelaMdi(), QStringLiteral("%1-dados.png").arg(u(t->item)));
        fecha(u(t->item));
        EXPECT_TRUE(item(u(t->item))->isEnabled());
    }
}

TEST_F(TiposRegioes, IncluiComOCodigoSeguinteAparadoEAlteraComEvento)
{
    for (const TelaTipoRegiao* t : {&Tipos, &Regioes}) {
        SCOPED_TRACE(t->item);
        // Both screens write to this one table and eventos() is compared whole below, so the
        // types' rows must go before the regions' pass.
        sql(QStringLiteral("DELETE FROM LogEventos"));
        abreTela(*t);
        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
        // An empty table proposes 1.
        clica("BtnMdNovo");
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
        EXPECT_EQ(m_tela->EdtCodgrup->text(), QStringLiteral("1"));
        EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtGrupo);
        // The blanks around the text are there to be cut: the stored description is expected
        // without them.
        digita(m_tela->EdtGrupo, QStringLiteral("  Zona Norte  "));
        clica("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
        EXPECT_EQ(descricaoDe(*t, 1), QStringLiteral("Zona Norte"));
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
        EXPECT_TRUE(m_tela->EdtGrupo->isReadOnly());
        EXPECT_EQ(listados(), QStringList{QStringLiteral("Zona Norte")});

        // The code shown on New is taken again when saving: another workstation took it meanwhile.
        clica("BtnMdNovo");
        EXPECT_EQ(m_tela->EdtCodgrup->text(), QStringLiteral("2"));
        insere(*t, 2, QStringLiteral("Outra estação"));
        m_tela->EdtGrupo->setText(QStringLiteral("Zona Sul"));
        clica("BtnMdSalvar");
        // The field showed 2 when New was clicked. With 2 now taken, saving moves on to 3 and
        // shows it, and the other station's row keeps its description.
        EXPECT_EQ(m_tela->EdtCodgrup->text(), QStringLiteral("3"));
        EXPECT_EQ(descricaoDe(*t, 3), QStringLiteral("Zona Sul"));
        EXPECT_EQ(descricaoDe(*t, 2), QStringLiteral("Outra estação"));

        // The record just saved is still the current one, so this changes code 3 without looking
        // for it.
        clica("BtnMdAlterar");
        EXPECT_FALSE(m_tela->EdtGrupo->isReadOnly());
        m_tela->EdtGrupo->setText(QStringLiteral("Zona Sul e Leste"));
        // The two "Inclusão Ok!" messages are still recorded, and the check below compares the
        // whole list.
        mensagens().limpa();
        clica("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
        EXPECT_EQ(descricaoDe(*t, 3), QStringLiteral("Zona Sul e Leste"));
        // The number after the event text is the record's code: 1 and 3 included, then 3 changed.
        // Code 2 has no event because it was inserted by SQL.
        EXPECT_EQ(eventos(), (QStringList{u(t->eventoInclusao) + QStringLiteral("|1|7|7"), u(t->eventoInclusao) + QStringLiteral("|3|7|7"),
                                          u(t->eventoAlteracao) + QStringLiteral("|3|7|7")}));
        fecha(u(t->item));
        mensagens().limpa();
    }
}

TEST_F(TiposRegioes, FiltrosPorCodigoEDescricao)
{
    struct Caso {
        int filtro;
        const char* texto;
        // In the order the list must show them. "sao" finds Sao Bento (10) and São José (2),
        // giving 10 before 2 by description, while code "1" gives 1, 10, 11.
        QStringList codigos;
    };
    // Codes match from their start and list by code; descriptions ignore case and accents.
    const Caso casos[] = {
        {1, "1", {"1", "10", "11"}},
        {1, "2", {"2", "20"}},
        {2, "sao", {"10", "2"}},
        {2, "SÃO J", {"2"}},
        {2, "x%", {}},
        {0, "qualquer", {"10", "2", "11", "20", "1"}},
    };
    for (const TelaTipoRegiao* t : {&Tipos, &Regioes}) {
        SCOPED_TRACE(t->item);
        // Descriptions and codes sort differently on purpose: Zona Rural has the lowest code and
        // the last description, so the two orders cannot be confused.
        insere(*t, 1, QStringLiteral("Zona Rural"));
        insere(*t, 2, QStringLiteral("São José"));
        insere(*t, 10, QStringLiteral("Sao Bento"));
        insere(*t, 11, QStringLiteral("Vila Nova"));
        insere(*t, 20, QStringLiteral("Zona Leste"));
        abreTela(*t);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.texto);
            // The screen stays open across the cases, so each one sets both the filter and the
            // text and nothing is left from the case before.
            m_tela->CmbConsulta->setCurrentIndex(c.filtro);
            m_tela->edtConsulta->setText(QString::fromUtf8(c.texto));
            processa();
            EXPECT_EQ(listados(0), c.codigos);
        }
        fecha(u(t->item));
        sql(QStringLiteral("DELETE FROM %1").arg(u(t->tabela)));
    }
}

TEST_F(TiposRegioes, ExcluiEmUmaTransacaoComEventoERecusaOCodigoDeUmCliente)
{
    for (const TelaTipoRegiao* t : {&Tipos, &Regioes}) {
        SCOPED_TRACE(t->item);
        sql(QStringLiteral("DELETE FROM LogEventos"));
        insere(*t, 1, QStringLiteral("Atacado"));
        insere(*t, 2, QStringLiteral("Varejo"));
        // Customer 50 holds code 1 in the column this screen checks. The same key can be used in
        // both passes because the types' pass empties Cliente before it ends.
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, %1) VALUES (50, 1)").arg(u(t->colunaCliente)));
        abreTela(*t);
        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);

        // No: nothing happens.
        mensagens().responde({false});
        clica("BtnMdExcluir");
        EXPECT_EQ(mensagens().textos(), QStringList{u(t->pergunta)});
        // The table is counted as well as the messages, so a delete that ran in spite of the No
        // would show.
        EXPECT_EQ(linhas(*t), 2);

        // A customer's code stays.
        mensagens().limpa();
        clica("BtnMdExcluir");
        // The question comes first and the check for customers only after it is confirmed, so both
        // texts are expected, in this order.
        EXPECT_EQ(mensagens().textos(), (QStringList{u(t->pergunta), u(t->emUso)}));
        EXPECT_EQ(linhas(*t), 2);
        EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtGrupo);

        // An unused code goes, with its event row (a type's; a region's has none), in one transaction.
        clica("BtnMdProximo");
        // Stops if Next did not reach the unused code, since the checks after the delete all
        // assume that code 2 was removed.
        ASSERT_EQ(m_tela->EdtCodgrup->text(), QStringLiteral("2"));
        mensagens().limpa();
        clica("BtnMdExcluir");
        EXPECT_EQ(mensagens().textos(), (QStringList{u(t->pergunta), u(t->excluido)}));
        EXPECT_TRUE(descricaoDe(*t, 2).isEmpty());
        // The dereference tests the first character, so an empty text gives an empty list. For
        // types the single event carries code 2.
        EXPECT_EQ(eventos(), *t->eventoExclusao ? QStringList{u(t->eventoExclusao) + QStringLiteral("|2|7|7")} : QStringList());
        EXPECT_EQ(listados(), QStringList{QStringLiteral("Atacado")});
        EXPECT_EQ(m_tela->EdtGrupo->text(), QStringLiteral("Atacado"));
        // The rest needs a delete that writes an event. The screen is closed here because continue
        // skips the fecha at the end of the loop.
        if (!*t->eventoExclusao) {
            fecha(u(t->item));
            continue;
        }

        // When the event row cannot be written the delete is undone too.
        sql(QStringLiteral("DELETE FROM Cliente"));
        // With no customer left, code 1 may be deleted, so the refused insert of the event is the
        // only thing that can stop it.
        recusa(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
        mensagens().limpa();
        clica("BtnMdExcluir");
        EXPECT_EQ(mensagens().textos(), (QStringList{u(t->pergunta), u(t->falhaExclusao)}));
        EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Aviso);
        EXPECT_EQ(descricaoDe(*t, 1), QStringLiteral("Atacado"));
        // Still the one event from deleting code 2. The failed delete added none.
        EXPECT_EQ(eventos().size(), 1);
        fecha(u(t->item));
        // While the trigger exists no event can be inserted. PostgreSQL wants the table named in
        // DROP TRIGGER, the other database takes the trigger name alone.
        sql(emPostgres() ? QStringLiteral("DROP TRIGGER tr_recusa_LogEventos_INSERT ON LogEventos")
                         : QStringLiteral("DROP TRIGGER tr_recusa_LogEventos_INSERT"));
        mensagens().limpa();
    }
}

TEST_F(TiposRegioes, FalhaAoSalvarDesfazCancelaEAvisa)
{
    struct Caso {
        const TelaTipoRegiao* tela;
        const char* botao;
        const char* mensagem;
        zv::Mensagens::Tipo tipo;
        // Whether the error log must hold a line from TFrmCdTPCliente.BtnMdSalvarClick. Only the
        // failed inclusion of a type expects one.
        bool logErro;
    };
    // Both operations on both screens. A failed inclusion is expected as a warning, a failed
    // change as plain information.
    const Caso casos[] = {
        {&Tipos, "BtnMdNovo", "Inclusão Cancelada", zv::Mensagens::Tipo::Aviso, true},
        {&Regioes, "BtnMdNovo", "Inclusão Cancelada", zv::Mensagens::Tipo::Aviso, false},
        {&Tipos, "BtnMdAlterar", "Não é possivel Alterar !", zv::Mensagens::Tipo::Informacao, false},
        {&Regioes, "BtnMdAlterar", "Não é possivel Alterar !", zv::Mensagens::Tipo::Informacao, false},
    };
    // The event row fails: the row written before it must not stay.
    recusa(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
    for (const Caso& c : casos) {
        const TelaTipoRegiao& t = *c.tela;
        SCOPED_TRACE(std::string(t.item) + " " + c.botao);
        // Starts each case without a log. Otherwise the line written by the first case would still
        // be found in those that expect none.
        QFile::remove(CaminhoLogErro());
        insere(t, 1, QStringLiteral("Atacado"));
        abreTela(t);
        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
        clica(c.botao);
        m_tela->EdtGrupo->setText(QStringLiteral("Novo nome"));
        mensagens().limpa();
        clica("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(), QStringList{u(c.mensagem)});
        EXPECT_EQ(mensagens().registros().back().tipo, c.tipo);
        EXPECT_EQ(logErros().contains(QStringLiteral("TFrmCdTPCliente.BtnMdSalvarClick | ")), c.logErro) << logErros().toStdString();
        // One count serves both operations: a failed inclusion must leave only the row inserted
        // above, and a failed change must leave it with its old description.
        EXPECT_EQ(linhas(t), 1);
        EXPECT_EQ(descricaoDe(t, 1), QStringLiteral("Atacado"));
        // Cancelled: browsing the row again.
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
        EXPECT_EQ(m_tela->EdtGrupo->text(), QStringLiteral("Atacado"));
        EXPECT_TRUE(m_tela->EdtGrupo->isReadOnly());
        fecha(u(t.item));
        sql(QStringLiteral("DELETE FROM %1").arg(u(t.tabela)));
    }
}

TEST_F(TiposRegioes, CamposObrigatoriosEDireitos)
{
    for (const TelaTipoRegiao* t : {&Tipos, &Regioes}) {
        SCOPED_TRACE(t->item);
        insere(*t, 1, QStringLiteral("Atacado"));
        // Viewing only: New, Change and Delete are refused and the screen stays browsing.
        abreTela(*t, QStringLiteral("V"));
        // Each refused click must leave the screen browsing and the table at one row, so the three
        // buttons can be tried in turn on the same screen.
        for (const char* b : {"BtnMdNovo", "BtnMdAlterar", "BtnMdExcluir"}) {
            pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
            mensagens().limpa();
            clica(b);
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")}) << b;
            EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao)) << b;
            EXPECT_EQ(linhas(*t), 1);
        }
        fecha(u(t->item));
        // The rights from the "V" opening are emptied so that the next abreTela starts from its
        // default modos alone.
        EstadoLogin().Permissoes = {};
        m_linhas = 0;

        // A description of blanks only is no description.
        abreTela(*t);
        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
        clica("BtnMdNovo");
        m_tela->EdtGrupo->setText(QStringLiteral("   "));
        mensagens().limpa();
        clica("BtnMdSalvar");
        EXPECT_EQ(mensagens().textos(),
                  QStringList{QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"%1\".").arg(u(t->rotulo))});
        // Unlike a failed write, a missing field does not cancel: the screen stays in New, where
        // the description can still be filled in.
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
        EXPECT_EQ(linhas(*t), 1);
        fecha(u(t->item));
        EstadoLogin().Permissoes = {};
        m_linhas = 0;
        sql(QStringLiteral("DELETE FROM %1").arg(u(t->tabela)));
    }
}

TEST_F(TiposRegioes, VoltarAJanelaMostraAListaComTextoEmBranco)
{
    insere(Tipos, 1, QStringLiteral("Atacado"));
    abreTela(Tipos);
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    m_tela->edtConsulta->setText(QStringLiteral("abc"));

    // The MDI area takes ownership of the subwindow and of the widget in it, so neither is deleted
    // here.
    QMdiSubWindow* outra = p->mdi()->addSubWindow(new QWidget);
    outra->show();
    p->mdi()->setActiveSubWindow(outra);
    processa();
    // Inserted while the other window is active, so the row can reach the list only if coming back
    // runs the query again.
    insere(Tipos, 2, QStringLiteral("Varejo"));
    p->mdi()->setActiveSubWindow(m_tela->janelaMdi());
    processa();
    EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroConsulta);
    // One blank, not an empty text.
    EXPECT_EQ(m_tela->edtConsulta->text(), QStringLiteral(" "));
    EXPECT_EQ(QApplication::focusWidget(), m_tela->edtConsulta);
    // "Todos" lists everything, the new row too.
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("Atacado"), QStringLiteral("Varejo")}));
}

// The rule over the code-and-description registries, through the customer types: another station
// changed nothing / the same description / the same to the very value typed / deleted the record
// between this one's showing it and its Salvar; and a delete of a record already gone. Regions, the
// same base, refuse a description changed elsewhere.
TEST_F(TiposRegioes, AlteracaoGuardaOQueOutraEstacaoFez)
{
    // Each case has its own record, so the change made by one cannot affect the next.
    const struct {
        const char* nome;
        // %1 takes the code of the case's record.
        const char* outra;      // another station's statement; empty: none
        const char* mensagem;   // null: the copy refused by the rule
        // Read only when mensagem is null, to choose between the message for a deleted record and
        // the one for a changed record.
        bool excluido;
        const char* gravado;    // the stored description after; null: no row
    } casos[] = {
        {"nada", "", "Alteração Ok!", false, "Atacado e varejo"},
        {"a mesma descrição", "UPDATE TpCliente SET nmTipo = 'Atacarejo' WHERE cdCodigo = %1", nullptr, false, "Atacarejo"},
        {"o mesmo valor digitado", "UPDATE TpCliente SET nmTipo = 'Atacado e varejo' WHERE cdCodigo = %1", "Alteração Ok!", false,
         "Atacado e varejo"},
        {"o tipo excluído", "DELETE FROM TpCliente WHERE cdCodigo = %1", nullptr, true, nullptr},
    };
    // Codes 1 to 4, one per case, all inserted before the screen opens so that its list holds
    // every record with the old description.
    int codigo = 1;
    for (const auto& c : casos)
        insere(Tipos, codigo++, QStringLiteral("Atacado"));
    abreTela(Tipos);
    ASSERT_NE(m_tela, nullptr);
    codigo = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), codigo));
        pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
        clica("BtnMdAlterar");
        // With everything selected, the typed text replaces "Atacado" instead of being added to
        // it.
        m_tela->EdtGrupo->selectAll();
        digita(m_tela->EdtGrupo, QStringLiteral("Atacado e varejo"));
        // Runs after Change has shown the record and before Salvar, the interval the rule is
        // about.
        if (*c.outra)
            zv::db::executa(outraEstacao(), QString::fromUtf8(c.outra).arg(codigo));
        mensagens().limpa();
        clica("BtnMdSalvar");
        // The refusal names the record as this station last showed it, so the description is still
        // "Atacado" even when the table already holds another.
        const QString registro = QStringLiteral("o tipo de cliente %1 - Atacado").arg(codigo);
        // A fixed text wins. Otherwise case 2 expects the message for a changed record, with "o
        // tipo de cliente 2 - Atacado", and case 4 the one for a deleted record.
        const QString esperada = c.mensagem ? QString::fromUtf8(c.mensagem)
                                 : c.excluido ? zv::db::mensagemCopiaExcluida(registro)
                                              : zv::db::mensagemCopiaAlterada(registro);
        EXPECT_EQ(mensagens().textos(), QStringList{esperada});
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::Padrao);
        // Compared as a QVariant and not through descricaoDe, which turns a missing row into an
        // empty string. Here no row must differ from an empty description.
        EXPECT_EQ(um(QStringLiteral("SELECT nmTipo FROM TpCliente WHERE cdCodigo = :c"), {{"c", codigo}}),
                  c.gravado ? QVariant(QString::fromUtf8(c.gravado)) : QVariant());
        ++codigo;
    }

    // A type another station deleted since the list was read: its delete says so.
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), 2));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM TpCliente WHERE cdCodigo = 2"));
    mensagens().limpa();
    mensagens().responde({true});
    clica("BtnMdExcluir");
    // The name is now "Atacarejo": after the refused change in case 2 the list has the other
    // station's description.
    EXPECT_EQ(mensagens().textos(), (QStringList{u(Tipos.pergunta), zv::db::mensagemCopiaExcluida(QStringLiteral("o tipo de cliente 2 - Atacarejo"))}));
    // The refused delete must also take the vanished record out of the list.
    EXPECT_FALSE(m_tela->LocalizaConsulta(QStringLiteral("cdCodigo"), 2));
    fecha(u(Tipos.item));

    insere(Regioes, 1, QStringLiteral("Centro"));
    abreTela(Regioes);
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdRegiao"), 1));
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    clica("BtnMdAlterar");
    m_tela->EdtGrupo->selectAll();
    digita(m_tela->EdtGrupo, QStringLiteral("Centro Sul"));
    // Changes the same description to a value other than the one typed, so it cannot pass as the
    // same change made twice.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Regiao SET dsRegiao = 'Centro Norte' WHERE cdRegiao = 1"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("a região 1 - Centro"))});
    // The other station's description stays and "Centro Sul" is not written over it.
    EXPECT_EQ(descricaoDe(Regioes, 1), QStringLiteral("Centro Norte"));
}
