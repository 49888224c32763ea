#include "TesteMenuProdutos.h"
#include "PreviaRelatorio.h"
#include "products/classificacoes/RegistroSubGrupo.h"
#include "products/classificacoes/FrmSubGrupo.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Consulta.h"
#include "platform/report/Modelo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>

using namespace zv::teste;
using zv::cadprodutos::DadosSubGrupo;
namespace RegistroSubGrupo = zv::cadprodutos::RegistroSubGrupo;

namespace {

// Groups 1 BEBIDAS and 3 DOCES (not in the order-taking app) and 2 LANCHES (in it); subgroups
// 10 SUCOS (group 1, in the app although its group is not), 11 REFRIGERANTES (group 1) and
// 20 HAMBURGUERES (group 2). Products: 100 and 101 of subgroup 10 under group 1, 102 of subgroup
// 10 filed under group 2, 103 of subgroup 11.
class SubGrupos : public TesteMenuProdutos {
protected:
    void SetUp() override
    {
        TesteMenuProdutos::SetUp();
        EstadoLogin().UsaVornDelivery = true;
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo, dsAtivoVORNComanda) VALUES (1, 'BEBIDAS', 0), "
                           "(2, 'LANCHES', 1), (3, 'DOCES', 0)"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, vlComissao, dsAtivoVORNComanda, AtivoApp) "
                           "VALUES (10, 'SUCOS', 1, 2.5, 1, 0), (11, 'REFRIGERANTES', 1, 0, 0, 1), (20, 'HAMBURGUERES', 2, 1, 1, 1)"));
        for (const auto& [produto, grupo, subgrupo] : {std::tuple{100, 1, 10}, {101, 1, 10}, {102, 2, 10}, {103, 1, 11}})
            sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdGrupo, cdSubGrupo, dsAtivo) VALUES (:p, 'ITEM', :g, :s, 'S')"),
                {{"p", produto}, {"g", grupo}, {"s", subgrupo}});
        mostraJanela();
    }

    // The screen opened from its menu item; `modos101` are the rights on the groups' tag, which
    // New, Change and Delete ask, and `modos107` those on the subgroups' tag besides the view right.
    TFrmSubGrupo* abre(const QString& modos101 = QStringLiteral("NAE"), const QString& modos107 = QString())
    {
        permite(107, QStringLiteral("V") + modos107);
        if (!modos101.isEmpty())
            permite(101, modos101);
        return abrePeloMenu<TFrmSubGrupo>(QStringLiteral("MiSubGrupo"));
    }
    // Lists by the filter and shows the subgroup's row on the data page.
    void mostra(TFrmSubGrupo* t, int subgrupo)
    {
        mostraNaLista(t, QStringLiteral("Cod_Sub_Grupo"), subgrupo);
    }
    // New, as the user does: from the data page (the list page leaves it disabled).
    void novo(TFrmSubGrupo* t)
    {
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        processa();
        clica(t->BtnMdNovo);
        processa();
    }
    static QStringList listados(TFrmSubGrupo* t)
    {
        QStringList r;
        for (int i = 0; i < t->ADOQryConsulta->rowCount(); ++i)
            r << t->ADOQryConsulta->record(i).value(QStringLiteral("Sub_Grupo")).toString();
        return r;
    }
    static void escolheGrupo(TFrmSubGrupo* t, const QString& nome)
    {
        const int i = t->CbGrupo->findText(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        t->CbGrupo->setCurrentIndex(i);
        Q_EMIT t->CbGrupo->activated(i);
        processa();
    }

    QVariant um(const QString& consulta, zv::db::Parametros par = {}) { return zv::db::escalar(db(), consulta, par); }
    void sql(const QString& comando, zv::db::Parametros par = {}) { zv::db::executa(db(), comando, par); }
    int grupoDoProduto(int produto) { return um(QStringLiteral("SELECT cdGrupo FROM Produto WHERE cdProduto = :p"), {{"p", produto}}).toInt(); }
    bool grupoNoApp(int grupo)
    {
        return um(QStringLiteral("SELECT COALESCE(dsAtivoVORNComanda, 0) FROM Grupo WHERE cdGrupo = :g"), {{"g", grupo}}).toInt() != 0;
    }
    QStringList eventos()
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsEvento, dsLancamento, cdOpcao FROM LogEventos ORDER BY cdSequencial"));
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString() + QLatin1Char('/') + q.valor(1).toString() + QLatin1Char('/') + q.valor(2).toString();
        return r;
    }
};

// The menu item asks 107 "V" and opens the list of every subgroup; the filters match names from
// their beginning, case and accents ignored, "%" matching any run; the print lists them by group.
TEST_F(SubGrupos, MenuListaFiltrosEImpressao)
{
    QAction* a = item(QStringLiteral("MiSubGrupo"));
    ASSERT_NE(a, nullptr);
    a->trigger();
    processa();
    EXPECT_EQ(TelaAberta(QStringLiteral("MiSubGrupo")), nullptr) << "no right on tag 107";
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Acesso Negado!")));

    TFrmSubGrupo* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de sub-grupo de produtos"));
    EXPECT_FALSE(item(QStringLiteral("MiSubGrupo"))->isEnabled()) << "open at most once";
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Sub-Grupo"));
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(listados(t), (QStringList{"HAMBURGUERES", "REFRIGERANTES", "SUCOS"}));
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    foto(t->window(), QStringLiteral("subgrupo-lista.png"));

    const struct {
        int campo;
        QString texto;
        QStringList esperado;
    } casos[] = {
        {1, QStringLiteral("s"), {"SUCOS"}},
        {1, QStringLiteral("r%s"), {"REFRIGERANTES"}},
        {1, QStringLiteral("hambúr"), {"HAMBURGUERES"}},
        {1, QStringLiteral("' OR 1=1 --"), {}},
        {2, QStringLiteral("beb"), {"REFRIGERANTES", "SUCOS"}},
        {0, QStringLiteral("xyz"), {"REFRIGERANTES", "SUCOS", "HAMBURGUERES"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        t->CmbConsulta->setCurrentIndex(c.campo);
        t->edtConsulta->setText(c.texto);
        processa();
        EXPECT_EQ(listados(t), c.esperado);
    }

    mostra(t, 10);
    EXPECT_EQ(t->EdtcdSubGrup->text(), QStringLiteral("10"));
    EXPECT_EQ(t->EdtSubGrupo->text(), QStringLiteral("SUCOS"));
    EXPECT_EQ(t->CbGrupo->currentText(), QStringLiteral("BEBIDAS"));
    EXPECT_EQ(t->EdtCdGrupo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->EdtComissao->text(), QStringLiteral("2,50"));
    EXPECT_TRUE(t->chkbxVORNComanda->isChecked());
    EXPECT_FALSE(t->chkbxAtivoApp->isChecked());
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    foto(t->window(), QStringLiteral("subgrupo-dados.png"));

    auto modelo = previa([&] { clica(t->BtnMdImprimir); }, QStringLiteral("subgrupo-relatorio.png"));
    ASSERT_NE(modelo, nullptr);
    const QStringList textos = modelo->textos(0);
    for (const char* esperado : {"Relatório dos Sub Grupos dos Produtos", "Grupo", "Código", "Sub Grupo", "BEBIDAS", "LANCHES",
                                 "REFRIGERANTES", "SUCOS", "HAMBURGUERES", "Listados ->", "3"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;
    // By group name, then subgroup name.
    EXPECT_LT(textos.indexOf(QStringLiteral("BEBIDAS")), textos.indexOf(QStringLiteral("REFRIGERANTES")));
    EXPECT_LT(textos.indexOf(QStringLiteral("REFRIGERANTES")), textos.indexOf(QStringLiteral("SUCOS")));
    EXPECT_LT(textos.indexOf(QStringLiteral("SUCOS")), textos.indexOf(QStringLiteral("LANCHES")));

    fecha(QStringLiteral("MiSubGrupo"));
    EXPECT_TRUE(item(QStringLiteral("MiSubGrupo"))->isEnabled());
}

// New, Change and Delete ask the product groups' tag 101 in their mode, whatever the subgroups'
// tag 107 (the menu item's) grants; a denial returns to browsing.
TEST_F(SubGrupos, NovoAlterarExcluirPedemTag101)
{
    const struct {
        const char* botao;
        QString modos;
    } casos[] = {{"BtnMdNovo", QStringLiteral("AE")}, {"BtnMdAlterar", QStringLiteral("NE")}, {"BtnMdExcluir", QStringLiteral("NA")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        EstadoLogin().limpaPermissoes();
        m_linhas = 0;
        TFrmSubGrupo* t = abre(c.modos, QStringLiteral("NAE"));
        ASSERT_NE(t, nullptr);
        mostra(t, 11);
        mensagens().limpa();
        clica(acha<QPushButton>(t, QString::fromLatin1(c.botao)));
        processa();
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
        EXPECT_TRUE(t->EdtSubGrupo->isReadOnly());
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM SubGrupo")).toInt(), 3);
        fecha(QStringLiteral("MiSubGrupo"));
    }
}

// A new subgroup: the next code, the group chosen by name, the commission with two decimals;
// the code is taken again at the save, with the event in the same transaction.
TEST_F(SubGrupos, NovoGravaComCodigoTomadoNaGravacao)
{
    TFrmSubGrupo* t = abre();
    ASSERT_NE(t, nullptr);
    novo(t);
    EXPECT_EQ(t->EdtcdSubGrup->text(), QStringLiteral("21"));
    EXPECT_EQ(t->EdtComissao->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->CbGrupo->currentIndex(), -1);
    EXPECT_EQ(QApplication::focusWidget(), t->CbGrupo);
    escolheGrupo(t, QStringLiteral("DOCES"));
    EXPECT_EQ(t->EdtCdGrupo->text(), QStringLiteral("3"));
    digita(t->EdtSubGrupo, QStringLiteral("BOLOS|"));
    EXPECT_EQ(t->EdtSubGrupo->text(), QStringLiteral("BOLOS")) << "the list separator is refused";
    t->EdtComissao->clear();
    digita(t->EdtComissao, QStringLiteral("7,5"));
    t->chkbxAtivoApp->setFocus();
    processa();
    EXPECT_EQ(t->EdtComissao->text(), QStringLiteral("7,50"));
    t->chkbxAtivoApp->setChecked(true);
    // Another workstation takes 21 meanwhile.
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (21, 'OUTRO', 3)"));
    clica(t->BtnMdSalvar);
    processa();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(t->EdtcdSubGrup->text(), QStringLiteral("22"));
    zv::db::Consulta q(db(), QStringLiteral("SELECT nmSubGrupo, cdGrupo, vlComissao, AtivoApp, dsAtivoVORNComanda FROM SubGrupo "
                                            "WHERE cdSubGrupo = 22"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(0).toString(), QStringLiteral("BOLOS"));
    EXPECT_EQ(q.valor(1).toInt(), 3);
    EXPECT_DOUBLE_EQ(q.valor(2).toDouble(), 7.5);
    EXPECT_EQ(q.valor(3).toInt(), 1);
    EXPECT_EQ(q.valor(4).toInt(), 0);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Inclusão de Subgrupo/22/7")});
}

// The required fields are checked on a change as on an insert; nothing is written.
TEST_F(SubGrupos, CamposObrigatoriosNaInclusaoENaAlteracao)
{
    TFrmSubGrupo* t = abre();
    ASSERT_NE(t, nullptr);
    novo(t);
    digita(t->EdtSubGrupo, QStringLiteral("SEM GRUPO"));
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"Grupo\"."));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Novo);
    clica(t->BtnMdCancelar);

    mostra(t, 11);
    clica(t->BtnMdAlterar);
    EXPECT_EQ(t->grupo_Old, 1);
    t->EdtSubGrupo->clear();
    mensagens().limpa();
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"Sub-Grupo\"."));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Alterar);
    EXPECT_EQ(QApplication::focusWidget(), t->EdtSubGrupo);
    EXPECT_EQ(um(QStringLiteral("SELECT nmSubGrupo FROM SubGrupo WHERE cdSubGrupo = 11")).toString(), QStringLiteral("REFRIGERANTES"));
    EXPECT_TRUE(eventos().isEmpty());
    clica(t->BtnMdCancelar);
    EXPECT_EQ(t->grupo_Old, 0);
    EXPECT_EQ(t->EdtSubGrupo->text(), QStringLiteral("REFRIGERANTES"));
}

// Moving a subgroup to another group moves exactly its products filed under the old group; a
// change of name only writes no product.
TEST_F(SubGrupos, MudancaDeGrupoLevaSeusProdutos)
{
    TFrmSubGrupo* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 10);
    clica(t->BtnMdAlterar);
    escolheGrupo(t, QStringLiteral("DOCES"));
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração ok!"));
    EXPECT_EQ(t->grupo_Old, 0);
    EXPECT_EQ(um(QStringLiteral("SELECT cdGrupo FROM SubGrupo WHERE cdSubGrupo = 10")).toInt(), 3);
    EXPECT_EQ(grupoDoProduto(100), 3);
    EXPECT_EQ(grupoDoProduto(101), 3);
    EXPECT_EQ(grupoDoProduto(102), 2) << "filed under another group: not touched";
    EXPECT_EQ(grupoDoProduto(103), 1) << "another subgroup: not touched";
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Alteração de Subgrupo/10/7")});

    mostra(t, 11);
    clica(t->BtnMdAlterar);
    t->EdtSubGrupo->clear();
    digita(t->EdtSubGrupo, QStringLiteral("REFRIS"));
    clica(t->BtnMdSalvar);
    EXPECT_EQ(um(QStringLiteral("SELECT nmSubGrupo FROM SubGrupo WHERE cdSubGrupo = 11")).toString(), QStringLiteral("REFRIS"));
    EXPECT_EQ(grupoDoProduto(103), 1);
}

// Loading a flagged subgroup of a group outside the app asks nothing and changes no group; a
// user's check while editing asks, and the group is activated by the save itself.
TEST_F(SubGrupos, AtivacaoDoGrupoNoAppSoNaGravacao)
{
    TFrmSubGrupo* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 11);
    mostra(t, 10);
    clica(t->BtnMdProximo);
    clica(t->BtnMdAnterior);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(grupoNoApp(1));

    // No: the box is unchecked again.
    const QString pergunta =
        QStringLiteral("Grupo desativado no Vorn Comanda, é necessário ativá-lo para marcar este subgrupo. Deseja ativar agora?");
    mostra(t, 11);
    clica(t->BtnMdAlterar);
    mensagens().responde({false});
    clica(t->chkbxVORNComanda);
    EXPECT_EQ(mensagens().ultimo(), pergunta);
    EXPECT_FALSE(t->chkbxVORNComanda->isChecked());

    // Yes: nothing is written until the save, which writes both.
    mensagens().responde({true});
    clica(t->chkbxVORNComanda);
    EXPECT_TRUE(t->chkbxVORNComanda->isChecked());
    EXPECT_FALSE(grupoNoApp(1));
    clica(t->BtnMdCancelar);
    EXPECT_FALSE(grupoNoApp(1)) << "cancelled: the group stays out of the app";

    clica(t->BtnMdAlterar);
    mensagens().responde({true});
    clica(t->chkbxVORNComanda);
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração ok!"));
    EXPECT_TRUE(grupoNoApp(1));
    EXPECT_EQ(um(QStringLiteral("SELECT dsAtivoVORNComanda FROM SubGrupo WHERE cdSubGrupo = 11")).toInt(), 1);

    // A group already in the app asks nothing.
    mensagens().limpa();
    novo(t);
    escolheGrupo(t, QStringLiteral("LANCHES"));
    clica(t->chkbxVORNComanda);
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// Another station changed or deleted the subgroup after it was loaded: the user's rename keeps the
// other station's commission; a rename of a subgroup another station renamed, or deleted, is refused.
TEST_F(SubGrupos, AlteracaoSoDoQueOUsuarioMudou)
{
    aceitaOrfaos(); // the other station's delete is a bare statement: it leaves the products naming the subgroup
    const QString registro = QStringLiteral("o subgrupo 11 - REFRIGERANTES");
    const struct Caso {
        const char* nome;
        const char* outraEstacao;
        QString mensagem;
        QStringList gravado; // name|commission
    } casos[] = {
        {"outro campo", "UPDATE SubGrupo SET vlComissao = 5 WHERE cdSubGrupo = 11", QStringLiteral("Alteração ok!"), {"REFRIS|5"}},
        {"o mesmo campo", "UPDATE SubGrupo SET nmSubGrupo = 'SODAS' WHERE cdSubGrupo = 11", zv::db::mensagemCopiaAlterada(registro),
         {"SODAS|0"}},
        {"nada mudou", nullptr, QStringLiteral("Alteração ok!"), {"REFRIS|0"}},
        {"excluído", "DELETE FROM SubGrupo WHERE cdSubGrupo = 11", zv::db::mensagemCopiaExcluida(registro), {}},
    };
    TFrmSubGrupo* t = abre();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("UPDATE SubGrupo SET nmSubGrupo = 'REFRIGERANTES', vlComissao = 0 WHERE cdSubGrupo = 11"));
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
        processa();
        t->AtualizaConsulta();
        mostra(t, 11);
        clica(t->BtnMdAlterar);
        t->EdtSubGrupo->setText(QStringLiteral("REFRIS"));
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao));
        mensagens().limpa();
        clica(t->BtnMdSalvar);
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        QStringList gravado;
        zv::db::Consulta q(db(), QStringLiteral("SELECT nmSubGrupo, vlComissao FROM SubGrupo WHERE cdSubGrupo = 11"));
        q.executa();
        while (q.proxima())
            gravado << q.valor(0).toString() + QLatin1Char('|') + QString::number(q.valor(1).toDouble());
        EXPECT_EQ(gravado, c.gravado);
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    }
}

// The commission typed as a person types it (keys, Tab, then Salvar): the largest rate its column
// holds is shown, stored and shown again whole; a malformed one is refused naming the field, keeps
// the focus and is never stored as 0.
TEST_F(SubGrupos, ComissaoDigitadaInteiraOuRecusada)
{
    const struct {
        const char* digitado;
        const char* mostrado;
        double gravado;
        bool recusado;
    } casos[] = {
        {"1234567890123,45", "1234567890123,45", 1234567890123.45, false},
        {"7,5", "7,50", 7.5, false},
        {"250,,00", "250,,00", 7.5, true},
    };
    TFrmSubGrupo* t = abre();
    ASSERT_NE(t, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        mostra(t, 11);
        clica(t->BtnMdAlterar);
        processa();
        mensagens().limpa();
        t->EdtComissao->clear();
        zv::teste::digita(t->EdtComissao, QString::fromUtf8(c.digitado));
        zv::teste::tecla(t->EdtComissao, Qt::Key_Tab);
        processa();
        EXPECT_EQ(t->EdtComissao->text(), QString::fromUtf8(c.mostrado));
        if (c.recusado) {
            ASSERT_FALSE(mensagens().textos().isEmpty());
            EXPECT_TRUE(mensagens().textos().constFirst().startsWith(
                QStringLiteral("\"250,,00\" não é um valor válido no campo \"Comissão %\"")))
                << mensagens().textos().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(QApplication::focusWidget(), t->EdtComissao);
        }
        clica(t->BtnMdSalvar);
        processa();
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlComissao FROM SubGrupo WHERE cdSubGrupo = 11")).toDouble(), c.gravado);
        if (c.recusado) {
            EXPECT_NE(t->Status, TFrmMdCadastro::Padrao) << "still changing";
            clica(t->BtnMdCancelar);
            processa();
        } else {
            EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração ok!"));
            t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroConsulta);
            processa();
            t->AtualizaConsulta();
            mostra(t, 11);
            EXPECT_EQ(t->EdtComissao->text(), QString::fromUtf8(c.mostrado)) << "read back whole";
        }
    }
}

// A subgroup another station deleted while this one showed it: the delete says it was gone, no
// success and no event.
TEST_F(SubGrupos, ExclusaoDeSubgrupoJaExcluido)
{
    TFrmSubGrupo* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 20);
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM SubGrupo WHERE cdSubGrupo = 20"));
    mensagens().limpa();
    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("o subgrupo 20 - HAMBURGUERES")));
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Sub-Grupo excluído com sucesso!")));
    EXPECT_TRUE(eventos().isEmpty());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM SubGrupo")).toInt(), 2);
}

// Activating the group is a change of groups: without 101 "A" the box is unchecked again.
TEST_F(SubGrupos, AtivacaoPedeDireitoDeAlterarGrupos)
{
    TFrmSubGrupo* t = abre(QStringLiteral("N"));
    ASSERT_NE(t, nullptr);
    novo(t);
    escolheGrupo(t, QStringLiteral("DOCES"));
    mensagens().responde({true});
    clica(t->chkbxVORNComanda);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Acesso Negado!"));
    EXPECT_FALSE(t->chkbxVORNComanda->isChecked());
}

// The group's activation is part of the subgroup's transaction: whichever part fails, neither
// the group nor the subgroup changes.
TEST_F(SubGrupos, FalhaDesfazGrupoESubgrupo)
{
    const struct {
        const char* caso;
        QString escondida; // the table gone for the case
        QString nome;
    } casos[] = {
        // The subgroup's write fails after the group's.
        {"nome longo demais", QString(), QStringLiteral("NOME COM MAIS DE VINTE LETRAS")},
        // The event-log row fails after both.
        {"evento", QStringLiteral("LogEventos"), QStringLiteral("BOLOS")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (!c.escondida.isEmpty())
            escondeTabela(c.escondida);
        DadosSubGrupo s;
        s.nmSubGrupo = c.nome;
        s.cdGrupo = 3;
        s.dsAtivoVORNComanda = true;
        EXPECT_ANY_THROW(RegistroSubGrupo::insere(s, true));
        EXPECT_FALSE(grupoNoApp(3));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM SubGrupo")).toInt(), 3);
        s.cdSubGrupo = 11;
        // The subgroup as stored, as a screen loads it.
        DadosSubGrupo lido;
        zv::db::Consulta q(db(), QStringLiteral("SELECT nmSubGrupo, cdGrupo, vlComissao, dsAtivoVORNComanda, AtivoApp "
                                                "FROM SubGrupo WHERE cdSubGrupo = 11"));
        q.executa();
        ASSERT_TRUE(q.proxima());
        lido = {11, q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toDouble(), q.valor(3).toInt() != 0,
                q.valor(4).toInt() != 0};
        const zv::db::Colunas carregado = RegistroSubGrupo::copia(lido);
        EXPECT_ANY_THROW(RegistroSubGrupo::altera({carregado, carregado}, s, true));
        EXPECT_FALSE(grupoNoApp(3));
        EXPECT_EQ(um(QStringLiteral("SELECT cdGrupo FROM SubGrupo WHERE cdSubGrupo = 11")).toInt(), 1);
        EXPECT_EQ(grupoDoProduto(103), 1);
    }
}

// A subgroup in use is never deleted; the delete asks first and logs its event.
TEST_F(SubGrupos, ExclusaoRecusadaComProdutoEConfirmada)
{
    TFrmSubGrupo* t = abre();
    ASSERT_NE(t, nullptr);
    mostra(t, 10);
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("Esse sub grupo não poderá ser excluido, enquanto o mesmo estiver vinculado a um ou mais produto(s)"));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));
    EXPECT_FALSE(RegistroSubGrupo::exclui(10, QStringLiteral("BOLOS")));

    mostra(t, 20);
    mensagens().responde({false});
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Confirma a exclusão deste Sub-Grupo?"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM SubGrupo")).toInt(), 3);

    mensagens().responde({true});
    clica(t->BtnMdExcluir);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Sub-Grupo excluído com sucesso!"));
    EXPECT_FALSE(um(QStringLiteral("SELECT cdSubGrupo FROM SubGrupo WHERE cdSubGrupo = 20")).isValid());
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Exclusão de Subgrupo/20/7")});
    EXPECT_FALSE(t->EdtcdSubGrup->text().isEmpty()) << "the data page shows a listed subgroup";
    EXPECT_NE(t->EdtcdSubGrup->text(), QStringLiteral("20"));
}

} // namespace
