// The pricing screens opened from their menu items: captions and components, and the writes they
// start, each gated by the screen's write right.
#include "TextosTela.h"
#include "pricing/RegistroPrecos.h"
#include "pricing/aumento/FrmAumento.h"
#include "frame/forms/FiltroRelatorio.h"
#include "pricing/alteracoes/FrmRelAlteracaoPreco.h"
#include "pricing/promocoes/CdDesconto.h"
#include "pricing/remarcacao/InformarRemarcacao.h"
#include "pricing/remarcacao/paginas/PaginaRemarcacaoManual.h"
#include "domain/produtos/NEGProduto.h"
#include "pricing/tabelas/FrmTabelaPreco.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "pricing/remarcacao/RelItensRemarcacao.h"
#include "pricing/remarcacao/RelRemarcacao.h"
#include "pricing/tabelas/FiltraProdutoTabelaPreco.h"
#include <QPushButton>
#include "frame/forms/GrupoOpcoes.h"
#include "TesteCadastroMenu.h"
#include "TestePrecos.h"

#include <QShortcut>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionViewItem>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "frame/store/NEGLoja.h"
#include <gtest/gtest.h>

using namespace zv::precos;

namespace {

class TelasPrecos : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        if (!TemTela(QStringLiteral("MiAumento")))
            registraTelas();
        precos_teste::semeia(db());
        precos_teste::produto(db(), 1, QStringLiteral("AGUA"), 11.24, 10);
        precos_teste::produto(db(), 2, QStringLiteral("SABAO"), 5, 4, 0, 2);
        EstadoLogin().cdUsuario = QStringLiteral("9");
    }
    // The rise's choice of the retail prices of group BEBIDAS.
    static void varejoDeBebidas(TFrmAumento* t)
    {
        t->RgOpcao->setItemIndex(1);
        t->RgOpcaoClick();
        t->CbxGrupo->setCurrentIndex(t->CbxGrupo->findText(QStringLiteral("BEBIDAS")));
        t->RadioGroup1->setItemIndex(0);
        t->Rg->setItemIndex(1);
    }
};

TEST_F(TelasPrecos, CadaItemAbreSuaTela)
{
    struct Caso {
        const char* item;
        int tag;
        const char* objeto;
        const char* titulo;
    } casos[] = {
        {"Promoes1", 54, "FrmCdDesconto", "Agendamento de promoções"},
        {"MiAumento", 53, "FrmAumento", "Aumento de preços dos produtos"},
        {"miPrecosAlterados", 417, "frmRelAlteracaoPreco", "Preços alterados no período"},
        {"MIPrecosporcliente", 863, "frmTabelaPreco", "Tabela de Preços (utilizada na PRÉ-VENDA)"},
        {"Mietiqueta", 411, "FrmImpEtiqueta", "Impressão de Etiquetas"},
        {"miAtualiza", 872, "FrmAtualizaProd", "Atualização do cadastro de produto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        QWidget* t = abreItem<QWidget>(c.item, c.tag, QStringLiteral("V"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->objectName(), QString::fromLatin1(c.objeto));
        EXPECT_EQ(t->windowTitle(), QString::fromUtf8(c.titulo));
        t->resize(t->sizeHint()); // the test's main window is never shown: its area would squeeze the screen
        zv::teste::foto(t, QString::fromLatin1(c.objeto) + QStringLiteral(".png"));
        fecha(QString::fromLatin1(c.item));
    }
}

// The price-change report's employee list: "<<Todos>>" first and chosen, then the active users by
// name; two employees of one name keep their own codes, whether picked in the list or by the
// code typed beside it; a code of nobody warns and goes back to "<<Todos>>".
TEST_F(TelasPrecos, FuncionariosDeMesmoNomePelaPosicao)
{
    for (int cd : {71, 72})
        zv::teste::insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QStringLiteral("Rita")},
                                                           {QStringLiteral("Ser"), QStringLiteral("U")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    auto* t = abreItem<TfrmRelAlteracaoPreco>("miPrecosAlterados", 417, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CBCliente->itemText(0), QStringLiteral("<<Todos>>"));
    EXPECT_EQ(t->CBCliente->currentIndex(), 0);
    TListaCodigos* funcionarios = TListaCodigos::de(t->CBCliente);
    ASSERT_NE(funcionarios, nullptr);
    EXPECT_EQ(funcionarios->codigoOu(-1), -1);
    for (int cd : {71, 72}) {
        t->cbxCod->setText(QString::number(cd));
        t->CodigoDigitado();
        EXPECT_EQ(t->CBCliente->currentText(), QStringLiteral("RITA"));
        EXPECT_EQ(funcionarios->codigoOu(-1), cd);
        const int i = t->CBCliente->currentIndex();
        t->cbxCod->clear();
        Q_EMIT t->CBCliente->activated(i);
        EXPECT_EQ(t->cbxCod->text(), QString::number(cd));
    }
    mensagens().limpa();
    t->cbxCod->setText(QStringLiteral("999"));
    t->CodigoDigitado();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Funcionário não encontrado"));
    EXPECT_EQ(t->CBCliente->currentIndex(), 0);
    EXPECT_TRUE(t->cbxCod->text().isEmpty());
    fecha(QStringLiteral("miPrecosAlterados"));
}

// The price-change report's header names the chosen group as the list shows it, without its code.
TEST_F(TelasPrecos, RelatorioDeAlteracoesNomeiaOGrupoEscolhido)
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    precos_teste::insere(db(), "Pessoa", {{"cdPessoa", 9}, {"nmPessoa", "ANA"}, {"Ser", "U"}, {"dsAtivo", "S"}});
    precos_teste::insere(db(), "AlteracaoPreco", {{"cdProduto", 1}, {"vlPrecoVarejoAntigo", 10.0}, {"vlPrecoVarejoNovo", 11.24},
                                                  {"dtAlteracaoVarejo", hoje}, {"cdPessoaVarejo", 9}});
    auto* t = abreItem<TfrmRelAlteracaoPreco>("miPrecosAlterados", 417, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->dtpDTinicial->setDate(hoje);
    t->dtpDTfinal->setDate(hoje);
    t->rgBaixa->setItemIndex(7);
    const int i = t->CbxGrupo->findText(QStringLiteral("BEBIDAS"), Qt::MatchStartsWith);
    ASSERT_GE(i, 0);
    t->CbxGrupo->setCurrentIndex(i);
    Q_EMIT t->CbxGrupo->activated(i);
    const auto paginas = zv::teste::previa([t] { zv::teste::clica(t->btnImprimir); }, QStringLiteral("RelAlteracaoPreco_grupo.png"));
    ASSERT_NE(paginas, nullptr) << mensagens().ultimo().toStdString();
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QrlFiltro")), QStringList{QStringLiteral("Funcionário: <<TODOS>>,Grupo: BEBIDAS")});
    fecha(QStringLiteral("miPrecosAlterados"));
}

// The promotions list follows the group, subgroup and supplier chosen above it.
TEST_F(TelasPrecos, PromocoesFiltramPorGrupoSubgrupoEFornecedor)
{
    precos_teste::insere(db(), "Pessoa", {{"cdPessoa", 101}, {"nmPessoa", "FORNECEDOR B"}, {"Ser", "F"}, {"dsAtivo", "S"}});
    precos_teste::insere(db(), "SubGrupo", {{"cdSubGrupo", 5}, {"nmSubGrupo", "SUCOS"}, {"cdGrupo", 1}});
    precos_teste::produto(db(), 3, QStringLiteral("SUCO"), 7, 6);
    precos_teste::produto(db(), 4, QStringLiteral("VINAGRE"), 3, 2);
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdSubGrupo = 5 WHERE cdProduto = 3"));
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdPessoa = 101 WHERE cdProduto = 4"));
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    auto listados = [t] {
        QStringList r;
        for (int l = 0; l < t->ADOQryConsulta->rowCount(); ++l)
            r << t->ADOQryConsulta->record(l).value(QStringLiteral("Descrição")).toString();
        r.sort();
        return r;
    };
    auto escolhe = [](QComboBox* c, const QString& nome) {
        const int i = c->findText(nome, Qt::MatchStartsWith);
        ASSERT_GE(i, 0) << nome.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    };
    t->ListaProdutosPromocao();
    EXPECT_EQ(listados().size(), 4);
    escolhe(t->CbxGrupo, QStringLiteral("BEBIDAS"));
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("AGUA"), QStringLiteral("SUCO"), QStringLiteral("VINAGRE")}));
    escolhe(t->CbxSubGrupo, QStringLiteral("SUCOS"));
    EXPECT_EQ(listados(), QStringList{QStringLiteral("SUCO")});
    escolhe(t->CbxSubGrupo, QStringLiteral("<<Todos>>"));
    escolhe(t->CbxFornecedor, QStringLiteral("FORNECEDOR B"));
    EXPECT_EQ(listados(), QStringList{QStringLiteral("VINAGRE")});
    fecha(QStringLiteral("Promoes1"));
}

// The rise from the screen: 10 % of group BEBIDAS, 0-or-5 at the 2nd decimal, written under the
// menu's right (53 "V", as the users' form stores it).
TEST_F(TelasPrecos, AumentoPeloMenuComODireitoDaTela)
{
    {
        EstadoLogin().limpaPermissoes();
        m_linhas = 0;
        auto* t = abreItem<TFrmAumento>("MiAumento", 53, QStringLiteral("V"));
        ASSERT_NE(t, nullptr);
        varejoDeBebidas(t);
        t->EdtPorcentagem->setText(QStringLiteral("10,00"));
        t->ckbZeroOuCinco->setChecked(true);
        t->RedesenhaArredondamento();
        EXPECT_EQ(t->btnArred[4]->text(), QStringLiteral("0-5"));
        EXPECT_EQ(t->btnArred[2]->text(), QStringLiteral("9,"));
        EXPECT_EQ(t->btnArred[5]->text(), QStringLiteral("0"));
        mensagens().limpa();
        mensagens().responde({true});
        t->BtnSalvarClick();
        const double novo = um(QStringLiteral("SELECT vlPrecoNovo FROM Produto WHERE cdProduto = 1")).toDouble();
        EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração de preços Ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        EXPECT_DOUBLE_EQ(novo, 12.40);
        EXPECT_EQ(t->EdtPorcentagem->text(), QStringLiteral("0,00"));
        fecha(QStringLiteral("MiAumento"));
    }
}

// The percentage typed as a person types it (keys, Tab, then Salvar): its every decimal reaches the
// price; a malformed one is refused naming its box, keeps the focus and changes no price, never a
// rise of 0 %.
TEST_F(TelasPrecos, PorcentagemDigitadaInteiraOuRecusada)
{
    auto* t = abreItem<TFrmAumento>("MiAumento", 53, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->window()->show(); // shown and active: the focus moves as for a user
    varejoDeBebidas(t);
    const struct {
        const char* digitado;
        const char* mostrado; // none: refused
        double preco;
    } casos[] = {{"100", "100,00", 22.48}, {"-12,5", "-12,50", 19.67}, {"250,,00", nullptr, 19.67}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QApplication::setActiveWindow(t->window()); // a print or a wait window of the case before took it
        t->EdtPorcentagem->setFocus(Qt::TabFocusReason);
        t->EdtPorcentagem->selectAll();
        mensagens().limpa();
        zv::teste::digita(t->EdtPorcentagem, QString::fromLatin1(c.digitado));
        zv::teste::tecla(t->EdtPorcentagem, Qt::Key_Tab);
        const QString recusa = QStringLiteral("\"250,,00\" não é um valor válido no campo \"Porcentagem\".");
        if (c.mostrado) {
            EXPECT_EQ(t->EdtPorcentagem->text(), QString::fromLatin1(c.mostrado));
        } else {
            EXPECT_TRUE(mensagens().ultimo().startsWith(recusa)) << mensagens().ultimo().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), t->EdtPorcentagem);
        }
        mensagens().responde({true});
        zv::teste::clica(t->BtnSalvar);
        if (c.mostrado) {
            EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração de preços Ok!"))) << mensagens().textos().join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_TRUE(mensagens().ultimo().contains(recusa)) << mensagens().ultimo().toStdString();
        }
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPrecoNovo FROM Produto WHERE cdProduto = 1")).toDouble(), c.preco);
    }
    fecha(QStringLiteral("MiAumento"));
}

// End now from the consult page on a wholesale-only promotion reports that nothing changed.
TEST_F(TelasPrecos, DesativarSoAtacadoNaoAnunciaSucesso)
{
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 0, vlAtacado = 3.5, dtInicio = :i, dtFim = :f WHERE cdProduto = 2"),
        {{"i", QDate(2026, 3, 16)}, {"f", QDate(2026, 3, 30)}});
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TbsConsulta);
    t->RgFiltro->setItemIndex(1);
    t->ListaPromocoes();
    ASSERT_GE(t->SgPromocao->rowCount(), 1);
    ASSERT_EQ(t->SgPromocao->item(0, 0)->text(), QStringLiteral("2"));
    t->SgPromocao->selectRow(0);
    mensagens().limpa();
    mensagens().responde({true});
    t->DesativaPromocoes();
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Promoção desativada com sucesso!")));
    EXPECT_EQ(um(QStringLiteral("SELECT dsPromocao FROM ItePromocao WHERE cdProduto = 2")).toString(), QStringLiteral("S"));
    // The pages (the test's main window is never shown, so the screen's own window stays squeezed).
    zv::teste::foto(t->PgCtrolMdCadastro, QStringLiteral("FrmCdDesconto_consulta.png"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    zv::teste::foto(t->PgCtrolMdCadastro, QStringLiteral("FrmCdDesconto_agendamento.png"));
}

// While the consult grid is being changed, Enter (either key) only confirms the cell typed in: no
// question about starting the promotion, the typed price kept for the save.
TEST_F(TelasPrecos, EnterNaGradeEmAlteracaoSoConfirmaACelula)
{
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'N', vlPreco = 3, vlAtacado = 0, dtInicio = :i, dtFim = :f WHERE cdProduto = 2"),
        {{"i", hoje.addDays(3)}, {"f", hoje.addDays(9)}});
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    t->show();
    pagina(t->PgCtrolMdCadastro, t->TbsConsulta);
    ASSERT_EQ(t->SgPromocao->item(0, 0)->text(), QStringLiteral("2"));
    t->BtnMdAlterarClick();
    for (int tecla : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        mensagens().limpa();
        const QModelIndex celula = t->SgPromocao->model()->index(0, 2);
        t->SgPromocao->setCurrentIndex(celula);
        t->SgPromocao->edit(celula);
        auto* editor = qobject_cast<QLineEdit*>(t->SgPromocao->indexWidget(celula));
        ASSERT_NE(editor, nullptr) << "a célula não abriu o editor";
        editor->selectAll();
        zv::teste::digita(editor, QStringLiteral("2,40"));
        // As the keyboard sends it: the press to the cell's editor, the release to the grid once
        // the press closed the editor.
        const Qt::KeyboardModifiers mod = tecla == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QKeyEvent aperta(QEvent::KeyPress, tecla, mod, QStringLiteral("\r"));
        QApplication::sendEvent(editor, &aperta);
        zv::teste::processa();
        QKeyEvent solta(QEvent::KeyRelease, tecla, mod, QStringLiteral("\r"));
        QApplication::sendEvent(t->SgPromocao, &solta);
        zv::teste::processa();
        EXPECT_FALSE(mensagens().contem(QStringLiteral("Deseja lançar o produto selecionado da promoção?"))) << tecla;
        ASSERT_GE(t->SgPromocao->rowCount(), 1);
        EXPECT_EQ(t->SgPromocao->item(0, 2)->text(), QStringLiteral("2,40")) << tecla;
        EXPECT_EQ(um(QStringLiteral("SELECT dsPromocao FROM ItePromocao WHERE cdProduto = 2")).toString(), QStringLiteral("N"));
    }
    t->BtnMdSalvarClick();
    EXPECT_NEAR(um(QStringLiteral("SELECT vlPreco FROM ItePromocao WHERE cdProduto = 2")).toDouble(), 2.4, 1e-9);
}

// Correcting a running promotion on the consult page keeps it in force while its dates still cover
// the day (the till goes on charging it); dates moved past today take it out until they come.
TEST_F(TelasPrecos, CorrigirPromocaoAtivaNaConsultaAMantemEmVigor)
{
    const QDate hoje(2026, 3, 20);
    zv::db::Relogio::fixaDataExecucao(hoje);
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 2.8, vlAtacado = 0, dtInicio = :i, dtFim = :f WHERE cdProduto = 2"),
        {{"i", hoje.addDays(-4)}, {"f", hoje.addDays(10)}});
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TbsConsulta);
    t->RgFiltro->setItemIndex(1);
    t->ListaPromocoes();
    ASSERT_GE(t->SgPromocao->rowCount(), 1);
    ASSERT_EQ(t->SgPromocao->item(0, 0)->text(), QStringLiteral("2"));
    mensagens().limpa();
    t->BtnMdAlterarClick();
    t->SgPromocao->item(0, 2)->setText(QStringLiteral("2,70"));
    t->BtnMdSalvarClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração realizada com sucesso!")));
    EXPECT_EQ(um(QStringLiteral("SELECT dsPromocao FROM ItePromocao WHERE cdProduto = 2")).toString(), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM ItePromocao WHERE cdProduto = 2")).toDouble(), 2.7);
}

// A save on the consult page: the scheduling page's product list then shows the promotional price
// stored; a save that fails discards the prices and dates typed over the grid, as Cancelar does
// (grid emptied, period back to today), and the right to change must be asked again.
TEST_F(TelasPrecos, SalvarNaConsultaAtualizaAListaOuDescartaOQueFoiDigitado)
{
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'N', vlPreco = 3, vlAtacado = 0, dtInicio = :i, dtFim = :f WHERE cdProduto = 2"),
        {{"i", hoje.addDays(3)}, {"f", hoje.addDays(9)}});
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    t->ListaProdutosPromocao();
    const auto valorNaLista = [t] {
        for (int r = 0; r < t->ADOQryConsulta->rowCount(); ++r)
            if (t->ADOQryConsulta->record(r).value(0).toInt() == 2)
                return t->ADOQryConsulta->record(r).value(QStringLiteral("Valor")).toDouble();
        return -1.0;
    };
    ASSERT_DOUBLE_EQ(valorNaLista(), 3.0);
    pagina(t->PgCtrolMdCadastro, t->TbsConsulta);
    ASSERT_EQ(t->SgPromocao->item(0, 0)->text(), QStringLiteral("2"));

    mensagens().limpa();
    t->BtnMdAlterarClick();
    t->SgPromocao->item(0, 2)->setText(QStringLiteral("2,50"));
    t->BtnMdSalvarClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Alteração realizada com sucesso!")));
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM ItePromocao WHERE cdProduto = 2")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(valorNaLista(), 2.5);
    EXPECT_FALSE(t->BtnMdAlterar->isEnabled());

    // A start date wiped from the grid refuses the save.
    t->BtnMdAlterarClick();
    t->DtpAte->setDate(hoje.addDays(30));
    t->DtpDe->setDate(hoje.addDays(1));
    ASSERT_EQ(t->SgPromocao->item(0, 0)->text(), QStringLiteral("2"));
    t->SgPromocao->item(0, 2)->setText(QStringLiteral("1,00"));
    t->SgPromocao->item(0, 4)->setText(QString());
    mensagens().limpa();
    t->BtnMdSalvarClick();
    bool recusou = false;
    for (const QString& m : mensagens().textos())
        recusou = recusou || m.startsWith(QStringLiteral("Alteração não pode ser realizada!"));
    EXPECT_TRUE(recusou);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM ItePromocao WHERE cdProduto = 2")).toDouble(), 2.5);
    const QTableWidgetItem* celula = t->SgPromocao->item(0, 0);
    EXPECT_TRUE(celula == nullptr || celula->text().isEmpty());
    EXPECT_EQ(t->DtpDe->date(), zv::db::Relogio::agoraEstacao().date());
    EXPECT_FALSE(t->BtnMdAlterar->isEnabled());
    EXPECT_FALSE(t->BtnMdSalvar->isEnabled());
    fecha(QStringLiteral("Promoes1"));
}

// The description filter of the consult page starts with the "%" the screen puts in it: what the
// user types after it finds the names that hold it anywhere, in any case.
TEST_F(TelasPrecos, ConsultaDePromocoesPelaDescricaoDigitadaDepoisDoPorcento)
{
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    sql(QStringLiteral("UPDATE ItePromocao SET vlPreco = 9, dtInicio = :i, dtFim = :f WHERE cdProduto IN (1, 2)"),
        {{"i", hoje.addDays(3)}, {"f", hoje.addDays(9)}});
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    t->window()->show();
    pagina(t->PgCtrolMdCadastro, t->TbsConsulta);
    t->RgFiltroProduto->setItemIndex(1);
    Q_EMIT t->RgFiltroProduto->clicado(1);
    ASSERT_EQ(t->EdtFiltro->text(), QStringLiteral("%"));
    EXPECT_EQ(t->LblListadosPromocao->text(), QStringLiteral("Listados--> 2"));
    t->EdtFiltro->end(false);
    zv::teste::digita(t->EdtFiltro, QStringLiteral("gu"));
    ASSERT_EQ(t->EdtFiltro->text(), QStringLiteral("%gu"));
    EXPECT_EQ(t->LblListadosPromocao->text(), QStringLiteral("Listados--> 1"));
    ASSERT_NE(t->SgPromocao->item(0, 0), nullptr);
    EXPECT_EQ(t->SgPromocao->item(0, 0)->text(), QStringLiteral("1"));
    fecha(QStringLiteral("Promoes1"));
}

// The supplier typed over the chosen one (Enter or Tab after it): the typing is in capitals, a name
// of a supplier lists that supplier's products, and a name of none turns into "<<TODOS>>" with every
// product listed, never the products of the supplier chosen before.
TEST_F(TelasPrecos, FornecedorDigitadoNasPromocoesAchaOSeuOuVoltaATodos)
{
    precos_teste::insere(db(), "Pessoa", {{"cdPessoa", 101}, {"nmPessoa", "FORNECEDOR B"}, {"Ser", "F"}, {"dsAtivo", "S"}});
    precos_teste::produto(db(), 4, QStringLiteral("VINAGRE"), 3, 2);
    sql(QStringLiteral("UPDATE Produto SET cdPessoa = 101 WHERE cdProduto = 4"));
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    t->window()->show();
    QApplication::setActiveWindow(t->window());
    const struct {
        const char* digitado;
        int tecla;
        const char* mostrado;
        int listados;
    } casos[] = {{"fornecedor b", Qt::Key_Tab, "FORNECEDOR B | 101", 1},
                 {"NINGUEM", Qt::Key_Enter, "<<TODOS>>", 3},
                 {"FORNECEDOR B", Qt::Key_Return, "FORNECEDOR B | 101", 1},
                 {"NINGUEM", Qt::Key_Tab, "<<TODOS>>", 3}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        zv::teste::digitaSobre(t->CbxFornecedor, QString::fromLatin1(c.digitado));
        EXPECT_EQ(t->CbxFornecedor->currentText(), t->CbxFornecedor->currentText().toUpper());
        zv::teste::tecla(t->CbxFornecedor, c.tecla);
        EXPECT_EQ(t->CbxFornecedor->currentText(), QString::fromLatin1(c.mostrado));
        EXPECT_EQ(t->ADOQryConsulta->rowCount(), c.listados);
    }
    fecha(QStringLiteral("Promoes1"));
}

// A price typed over the consult grid that is no number is refused naming its column and product:
// the stored promotion stays, never rewritten at 0.
TEST_F(TelasPrecos, PrecoMalformadoNaConsultaDePromocoesRecusado)
{
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    sql(QStringLiteral("UPDATE ItePromocao SET vlPreco = 3, vlAtacado = 0, dtInicio = :i, dtFim = :f WHERE cdProduto = 2"),
        {{"i", hoje.addDays(3)}, {"f", hoje.addDays(9)}});
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    t->window()->show();
    QApplication::setActiveWindow(t->window());
    pagina(t->PgCtrolMdCadastro, t->TbsConsulta);
    ASSERT_NE(t->SgPromocao->item(0, 0), nullptr);
    zv::teste::clica(t->BtnMdAlterar);
    t->SgPromocao->setFocus();
    t->SgPromocao->setCurrentCell(0, 2);
    zv::teste::digita(t->SgPromocao, QStringLiteral("1O,00"));
    mensagens().limpa();
    zv::teste::clicaComMouse(t->BtnMdSalvar);
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Alteração realizada com sucesso!")));
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("\"1O,00\""))) << mensagens().ultimo().toStdString();
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("Varejo do produto 2"))) << mensagens().ultimo().toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM ItePromocao WHERE cdProduto = 2")).toDouble(), 3.0);
    fecha(QStringLiteral("Promoes1"));
}

// A promotion scheduled as the user does it on the opened screen: Novo and the boxes with the mouse,
// a discount typed for the product the list stands on, Enter in "Dt Final", Salvar. The focus
// coming into the page keeps Novo, then Salvar, offered; the promotional price is worked out from
// the product's price; after the save the period stays for the next products.
TEST_F(TelasPrecos, PromocaoAgendadaComOMouseEOPeriodoFicaParaAsProximas)
{
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    t->window()->show();
    QApplication::setActiveWindow(t->window());
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    ASSERT_GE(t->ADOQryConsulta->rowCount(), 1);
    zv::teste::clicaComMouse(t->edtConsulta);
    ASSERT_TRUE(t->BtnMdNovo->isEnabled());
    zv::teste::clicaComMouse(t->BtnMdNovo);
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    ASSERT_EQ(t->DBGrid1->currentIndex().row(), 0); // AGUA, as listed
    zv::teste::clicaComMouse(t->EdtDescVarejo);
    ASSERT_TRUE(t->BtnMdSalvar->isEnabled());
    t->EdtDescVarejo->selectAll();
    zv::teste::digita(t->EdtDescVarejo, QStringLiteral("10"));
    t->DtInicial->setDate(hoje.addDays(5));
    t->DtFinal->setDate(hoje.addDays(9));
    t->DtFinal->setFocus(Qt::TabFocusReason);
    zv::teste::tecla(t->DtFinal, Qt::Key_Enter);
    ASSERT_NE(t->SgDados->item(0, 0), nullptr) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(t->SgDados->item(0, 0)->text(), QStringLiteral("1"));
    mensagens().limpa();
    zv::teste::clicaComMouse(t->BtnMdSalvar);
    ASSERT_TRUE(mensagens().contem(QStringLiteral("Promoção agendada com sucesso!"))) << mensagens().ultimo().toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM ItePromocao WHERE cdProduto = 1")).toDouble(), 10.12);
    EXPECT_EQ(t->DtInicial->date(), hoje.addDays(5));
    EXPECT_EQ(t->DtFinal->date(), hoje.addDays(9));
    EXPECT_FALSE(t->BtnMdSalvar->isEnabled());
    EXPECT_TRUE(t->BtnMdNovo->isEnabled());
    fecha(QStringLiteral("Promoes1"));
}

// The promotions print sent to a spreadsheet: each export writes a file of its own (the one of
// the export before may still be open) and opens it; an export that cannot be written says so and
// leaves Imprimir enabled.
TEST_F(TelasPrecos, ExportacaoDasPromocoesNumArquivoPorVez)
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    sql(QStringLiteral("UPDATE ItePromocao SET vlPreco = 9, dtInicio = :i, dtFim = :f WHERE cdProduto = 1"),
        {{"i", hoje}, {"f", hoje.addDays(9)}});
    QStringList abertos;
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { abertos << a; });
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    QTemporaryDir pasta;
    qputenv("TMPDIR", pasta.path().toLocal8Bit());
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    t->CbxExportarExcel->setChecked(true);
    zv::teste::clica(t->BtnMdImprimir);
    zv::teste::clica(t->BtnMdImprimir);
    ASSERT_EQ(abertos.size(), 2) << mensagens().ultimo().toStdString();
    EXPECT_NE(abertos[0], abertos[1]);
    for (const QString& a : abertos)
        EXPECT_TRUE(QFileInfo::exists(a)) << a.toStdString();
    QFile bloqueio(pasta.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    qputenv("TMPDIR", bloqueio.fileName().toLocal8Bit()); // a file where the folder should be
    mensagens().limpa();
    zv::teste::clica(t->BtnMdImprimir);
    EXPECT_FALSE(mensagens().textos().isEmpty());
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    if (tmpAntes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpAntes);
    TNEGLoja::defineAbridorPlanilha({});
    fecha(QStringLiteral("Promoes1"));
}

// Moving through the product list with the record buttons or the keys shows the prices of the row
// that becomes current and clears the discounts typed for the row left.
TEST_F(TelasPrecos, NavegarNaListaMostraOsPrecosDaLinha)
{
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    t->ListaProdutosPromocao();
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 2); // AGUA, then SABAO
    t->BtnMdNovoClick();
    t->EdtDescVarejo->setText(QStringLiteral("10,00"));
    t->BtnMdUltimoClick();
    EXPECT_EQ(t->EdtPrecoVarejo->text(), QStringLiteral("5,00"));
    EXPECT_EQ(t->EdtPrecoAtacado->text(), QStringLiteral("4,00"));
    EXPECT_EQ(t->EdtDescVarejo->text(), QStringLiteral("0,00"));
    t->DBGrid1->setCurrentIndex(t->ADOQryConsulta->index(0, 0)); // as the Up key does
    EXPECT_EQ(t->EdtPrecoVarejo->text(), QStringLiteral("11,24"));
    EXPECT_EQ(t->EdtPrecoAtacado->text(), QStringLiteral("10,00"));
    t->BtnMdCancelarClick();
    fecha(QStringLiteral("Promoes1"));
}

// The product list shows its prices with the configured price decimals: 1 to 4 as set, any other
// setting as 2 in this list only (the other screens keep the store's setting).
TEST_F(TelasPrecos, ListaDePrecosComAsCasasConfiguradas)
{
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    t->ListaProdutosPromocao();
    QAbstractItemModel* m = t->DBGrid1->model();
    int linha = -1, coluna = -1;
    coluna = t->ADOQryConsulta->record().indexOf(QStringLiteral("Preco"));
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toInt() == 1)
            linha = r;
    ASSERT_GE(linha, 0);
    ASSERT_GE(coluna, 0);
    const struct {
        int casas;
        const char* texto;
        int depois;
    } casos[] = {{1, "11,2", 1}, {3, "11,240", 3}, {4, "11,2400", 4}, {0, "11,24", 0}, {5, "11,24", 5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.casas);
        EstadoLogin().CasasPreco = c.casas;
        QStyleOptionViewItem opcao;
        static_cast<TFrmMdCadastro*>(t)->DBGrid1DrawColumnCell(opcao, m->index(linha, coluna));
        EXPECT_EQ(opcao.text, QString::fromLatin1(c.texto));
        EXPECT_EQ(EstadoLogin().CasasPreco, c.depois);
    }
    EstadoLogin().CasasPreco = 2;
    fecha(QStringLiteral("Promoes1"));
}

// "Lançar todos produtos listados automaticamente " hides the price boxes and moves the discount
// boxes left; unticking restores them.
TEST_F(TelasPrecos, LancarTodosRearrumaAsCaixas)
{
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->resize(t->sizeHint());
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    t->window()->show();
    t->show();
    zv::teste::processa();
    QWidget* pagina = t->TBSheetMdCadastroConsulta;
    const int antes = t->EdtDescVarejo->x();
    t->ChkLancarTodos->setChecked(true);
    zv::teste::processa();
    for (QWidget* w : {t->EdtPrecoVarejo, t->EdtPromVarejo, t->EdtPrecoAtacado, t->EdtPromAtacado})
        EXPECT_FALSE(w->isVisibleTo(pagina)) << w->objectName().toStdString();
    EXPECT_TRUE(t->EdtDescVarejo->isVisibleTo(pagina));
    EXPECT_LT(t->EdtDescVarejo->x(), antes);
    zv::teste::foto(pagina, QStringLiteral("FrmCdDesconto_lancar_todos.png"));
    t->ChkLancarTodos->setChecked(false);
    zv::teste::processa();
    EXPECT_TRUE(t->EdtPrecoVarejo->isVisibleTo(pagina));
    EXPECT_EQ(t->EdtDescVarejo->x(), antes);
    fecha(QStringLiteral("Promoes1"));
}

// F1 opens the screen's own help topic: 47 for the promotions, 48 for the price rise.
TEST_F(TelasPrecos, F1AbreOTopicoDeAjudaDaTela)
{
    int aberto = -1;
    const int chave = TFrmMdCadastro::ajudas().registra([&](int contexto) { aberto = contexto; });
    auto* promocoes = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("V"));
    ASSERT_NE(promocoes, nullptr);
    promocoes->Help1->trigger();
    EXPECT_EQ(aberto, 47);
    fecha(QStringLiteral("Promoes1"));
    auto* aumento = abreItem<TFrmAumento>("MiAumento", 53, QStringLiteral("V"));
    ASSERT_NE(aumento, nullptr);
    auto* f1 = aumento->findChild<QShortcut*>(QStringLiteral("Ajuda1"));
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->key(), QKeySequence(Qt::Key_F1));
    Q_EMIT f1->activated();
    EXPECT_EQ(aberto, 48);
    fecha(QStringLiteral("MiAumento"));
    TFrmMdCadastro::ajudas().remove(chave);
}

// The re-marking screen lists the pending products with their margins, and "&Remarcar" writes
// one re-marking with its items.
TEST_F(TelasPrecos, RemarcacaoListaERemarca)
{
    sql(QStringLiteral("UPDATE Configuracao SET informarRemarcacao = 1"));
    sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = 12.4, nrCustoFinal_v = 8, nrMargem = 55 WHERE cdProduto = 1"));
    permite(813, QStringLiteral("VA"));
    auto* t = new TfrmInformarRemarcacao;
    t->PageControl1->setCurrentWidget(t->tsManual);
    zv::teste::processa();
    t->MontaLista();
    ASSERT_EQ(t->SgDados->rowCount(), 1);
    for (const QTableWidget* g : {t->SgDados, t->sgRemarcacao, t->sgItemRemarcacao})
        EXPECT_EQ(zv::teste::titulosCortados(g), QStringList()) << g->objectName().toStdString();
    EXPECT_EQ(t->SgDados->item(0, 0)->text(), QStringLiteral("1"));
    // The values before and the new ones told apart over their titles.
    for (int c = 3; c <= 11; ++c)
        EXPECT_TRUE(t->SgDados->horizontalHeaderItem(c)->text().startsWith(QLatin1String(c <= 6 ? "Anterior\n" : "Novo\n"))) << c;
    EXPECT_EQ(t->SgDados->item(0, 10)->text(), QStringLiteral("12,40"));
    EXPECT_EQ(t->SgDados->item(0, 11)->text(), QStringLiteral("55,00"));
    EXPECT_EQ(t->lblLegenda->text(), QStringLiteral("Marcado para Varejo"));
    EXPECT_FALSE(t->lblLegendaFigura->isHidden());
    // typing a new price recomputes the margin at each key, before the cell is left
    t->show();
    t->SgDados->setCurrentCell(0, 10);
    t->SgDados->editItem(t->SgDados->item(0, 10));
    auto* editor = t->SgDados->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    const auto margem = [t] { return t->SgDados->item(0, 11)->text(); };
    zv::teste::tecla(editor, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    const QString margem1 = margem();
    EXPECT_NE(margem1, QStringLiteral("55,00"));
    zv::teste::tecla(editor, Qt::Key_6, Qt::NoModifier, QStringLiteral("6"));
    // Both keys stay in the editor (the first was once taken back when the row was painted).
    EXPECT_EQ(editor->text(), QStringLiteral("16"));
    EXPECT_EQ(t->SgDados->item(0, 10)->text(), QStringLiteral("12,40")); // the cell takes the price only when left
    editor->setText(QStringLiteral("12,4"));
    zv::teste::tecla(editor, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    const QString margemDigitada = margem();
    zv::teste::tecla(editor, Qt::Key_Return);
    zv::teste::processa();
    t->RecalculaMargem(0); // from the cell: the same as while typing
    EXPECT_EQ(margem(), margemDigitada);
    t->chkTodos->click();
    mensagens().limpa();
    t->Remarcar();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Remarção de preços realizada com sucesso!")));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Remarcacao")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItemRemarcacao WHERE codigoProduto = 1")).toInt(), 1);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 1")).toDouble(), 12.4);
    EXPECT_EQ(t->SgDados->rowCount(), 0); // rebuilt: nothing pending any more
    t->PageControl1->setCurrentWidget(t->tsRemarcacoes);
    zv::teste::processa();
    // The record carries the server's moment (PostgreSQL's own clock is not the test's).
    const QDate dia = zv::db::momentoDe(um(QStringLiteral("SELECT data FROM Remarcacao"))).date();
    t->dtpFim->setDate(dia);
    t->dtpInicio->setDate(dia);
    EXPECT_EQ(t->sgRemarcacao->rowCount(), 1);
    zv::teste::foto(t, QStringLiteral("frmInformarRemarcacao.png"));
    // The wholesale modes mark for the wholesale price.
    t->PageControl1->setCurrentWidget(t->tsManual);
    zv::teste::processa();
    for (const auto& [modo, legenda] : {std::pair{1, "Marcado para Atacado"}, std::pair{3, "Marcado para Atacado"},
                                        std::pair{2, "Marcado para Varejo"}}) {
        t->rgPrecos->setItemIndex(modo);
        t->MontaLista();
        EXPECT_EQ(t->lblLegenda->text(), QString::fromUtf8(legenda)) << modo;
    }
    zv::teste::foto(t, QStringLiteral("frmInformarRemarcacao-manual.png"));
    delete t;
}

// A row at a negative margin is never put into force: "Todos" and Enter leave it unmarked (it
// stays red), and a new price typed in another form than the screen's is refused by name, never
// taken for "no price" (the pending one).
TEST_F(TelasPrecos, RemarcacaoRecusaMargemNegativaEPrecoMalDigitado)
{
    sql(QStringLiteral("UPDATE Configuracao SET informarRemarcacao = 1"));
    sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = 12.4, nrCustoFinal_v = 8, nrMargem = 55 WHERE cdProduto = 1"));
    sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = 6, nrCustoFinal_v = 8, nrMargem = -25 WHERE cdProduto = 2"));
    permite(813, QStringLiteral("VA"));
    auto* t = new TfrmInformarRemarcacao;
    t->show();
    t->PageControl1->setCurrentWidget(t->tsManual);
    zv::teste::processa();
    zv::teste::clica(t->btnMontar);
    ASSERT_EQ(t->SgDados->rowCount(), 2);
    const int negativa = t->SgDados->item(0, 0)->text() == QStringLiteral("2") ? 0 : 1;
    const auto marca = [t](int l) { return t->SgDados->item(l, 13)->text(); };
    t->chkTodos->click();
    EXPECT_EQ(marca(1 - negativa), QStringLiteral("S"));
    EXPECT_EQ(marca(negativa), QStringLiteral("N"));
    t->SgDados->setFocus();
    t->SgDados->setCurrentCell(negativa, 0);
    zv::teste::tecla(t->SgDados, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(marca(negativa), QStringLiteral("N"));

    // "12,5O" (a letter O) typed as the new price of the marked row, the button pressed at once.
    QApplication::setActiveWindow(t);
    zv::teste::digitaNaCelula(t->SgDados, t->SgDados->model()->index(1 - negativa, 10), QStringLiteral("12,5O"));
    mensagens().limpa();
    zv::teste::clicaComMouse(t->btnRemarcar);
    EXPECT_TRUE(mensagens().ultimo().contains(QStringLiteral("2,5O\" não é um valor válido no campo \"P. Alterado\"")))
        << mensagens().textos().join(u'|').toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Remarcacao")).toInt(), 0);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 1")).toDouble(), 11.24);
    EXPECT_TRUE(t->btnRemarcar->isEnabled());

    // Typed right, only the row at a positive margin goes into force.
    t->SgDados->item(1 - negativa, 10)->setText(QStringLiteral("12,50"));
    t->chkTodos->click();
    t->chkTodos->click();
    mensagens().limpa();
    zv::teste::clica(t->btnRemarcar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Remarção de preços realizada com sucesso!"))) << mensagens().textos().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 1")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 2")).toDouble(), 5);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ItemRemarcacao")).toInt(), 1);
    delete t;
}

// A new price typed over "P. Alterado" is what stays in the cell and goes into force: the first key
// is not taken back when the row's margin is worked out under it (15 typed over 12,40 is 15).
TEST_F(TelasPrecos, RemarcacaoPrecoDigitadoInteiro)
{
    sql(QStringLiteral("UPDATE Configuracao SET informarRemarcacao = 1"));
    sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = 12.4, nrCustoFinal_v = 8, nrMargem = 55 WHERE cdProduto = 1"));
    permite(813, QStringLiteral("VA"));
    auto* t = new TfrmInformarRemarcacao;
    t->show();
    QApplication::setActiveWindow(t);
    t->PageControl1->setCurrentWidget(t->tsManual);
    zv::teste::processa();
    zv::teste::clica(t->btnMontar);
    ASSERT_EQ(t->SgDados->rowCount(), 1);
    zv::teste::digitaNaCelula(t->SgDados, t->SgDados->model()->index(0, 10), QStringLiteral("15"));
    zv::teste::tecla(QApplication::focusWidget(), Qt::Key_Return);
    const std::optional<double> digitado = zv::leNumeroTexto(t->SgDados->item(0, 10)->text());
    ASSERT_TRUE(digitado) << t->SgDados->item(0, 10)->text().toStdString();
    EXPECT_EQ(*digitado, 15.0) << t->SgDados->item(0, 10)->text().toStdString();
    t->chkTodos->click();
    mensagens().limpa();
    zv::teste::clica(t->btnRemarcar);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Remarção de preços realizada com sucesso!"))) << mensagens().textos().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 1")).toDouble(), 15);
    delete t;
}

// The product filter of the manual list: leaving the code box shows the product's description and
// lets the list be built; "*" opens the product search and takes the product chosen.
TEST_F(TelasPrecos, RemarcacaoFiltroDeProdutoMostraADescricao)
{
    sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = 12.4, nrMargem = 55 WHERE cdProduto = 1"));
    sql(QStringLiteral("UPDATE Produto SET vlPrecoNovo = 6, nrMargem = 20 WHERE cdProduto = 2"));
    permite(813, QStringLiteral("VA"));
    auto* t = new TfrmInformarRemarcacao;
    t->show();
    QApplication::setActiveWindow(t);
    t->PageControl1->setCurrentWidget(t->tsManual);
    zv::teste::processa();
    zv::teste::clica(t->btnMontar);
    ASSERT_EQ(t->SgDados->rowCount(), 2);
    ASSERT_FALSE(t->btnMontar->isEnabled());
    t->rgFiltro->setItemIndex(6);
    t->rgFiltroClick();
    t->edtCodigo->setFocus();
    zv::teste::digita(t->edtCodigo, QStringLiteral("2"));
    zv::teste::tecla(t->edtCodigo, Qt::Key_Tab);
    EXPECT_EQ(t->cbxNome->currentText(), QStringLiteral("SABAO"));
    ASSERT_TRUE(t->btnMontar->isEnabled());
    zv::teste::clica(t->btnMontar);
    ASSERT_EQ(t->SgDados->rowCount(), 1);
    EXPECT_EQ(t->SgDados->item(0, 0)->text(), QStringLiteral("2"));

    PaginaRemarcacaoManual::BuscaProduto antes = PaginaRemarcacaoManual::buscaProduto();
    PaginaRemarcacaoManual::buscaProduto() = [] { return TNEGProduto::buscarProduto(1); };
    t->edtCodigo->setFocus();
    zv::teste::digita(t->edtCodigo, QStringLiteral("*"));
    PaginaRemarcacaoManual::buscaProduto() = antes;
    EXPECT_EQ(t->edtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(t->cbxNome->currentText(), QStringLiteral("AGUA"));
    ASSERT_TRUE(t->btnMontar->isEnabled());
    zv::teste::clica(t->btnMontar);
    ASSERT_EQ(t->SgDados->rowCount(), 1);
    EXPECT_EQ(t->SgDados->item(0, 0)->text(), QStringLiteral("1"));
    // Typing another code forgets the description shown.
    t->edtCodigo->setFocus();
    t->edtCodigo->selectAll();
    zv::teste::digita(t->edtCodigo, QStringLiteral("9"));
    EXPECT_EQ(t->cbxNome->currentText(), QString());
    delete t;
}

// The re-markings' filter by a code takes digits only, up to 10; a shelf up to 20 characters.
TEST_F(TelasPrecos, RemarcacoesFiltroPorCodigoSoDigitos)
{
    permite(813, QStringLiteral("VA"));
    auto* t = new TfrmInformarRemarcacao;
    t->show();
    QApplication::setActiveWindow(t);
    for (const auto& [tipo, digitado, fica] : {std::tuple{"Código do grupo", "1a2", "12"},
                                               std::tuple{"Número da Remarcação", "12345678901", "1234567890"},
                                               std::tuple{"Prateleira", "A1", "A1"}}) {
        SCOPED_TRACE(tipo);
        t->cbxTipoFiltro->setCurrentIndex(t->cbxTipoFiltro->findText(QString::fromUtf8(tipo)));
        t->cbxFiltro->setFocus();
        zv::teste::digita(t->cbxFiltro, QString::fromUtf8(digitado));
        EXPECT_EQ(t->cbxFiltro->currentText(), QString::fromUtf8(fica));
    }
    delete t;
}

// Adding a product at a discount needs tag 613 (and 615 above the maximum discount). With sales
// below the final cost blocked, a table whose price is under a product's final cost is
// saved only by a user with tag 631; a saved table keeps its product at the typed prices.
TEST_F(TelasPrecos, TabelaAbaixoDoCustoPedeLiberacao)
{
    sql(QStringLiteral("UPDATE Configuracao SET BloquearVendaAbaixoDoCustoFinal = 1"));
    sql(QStringLiteral("UPDATE Produto SET nrCustoFinal_v = 9, nrCustoFinal_a = 8 WHERE cdProduto = 1"));
    for (bool liberado : {false, true}) {
        SCOPED_TRACE(liberado ? "with 631" : "without 631");
        EstadoLogin().limpaPermissoes();
        m_linhas = 0;
        permite(613);
        permite(615); // the prices are a discount above the configured maximum
        if (liberado)
            permite(631);
        auto* t = abreItem<TfrmTabelaPreco>("MIPrecosporcliente", 863, QStringLiteral("VNA"));
        ASSERT_NE(t, nullptr);
        pagina(t->PageControl1, t->tsDados);
        t->Novo();
        t->edtNome->setText(QStringLiteral("PROMO ATACADO"));
        t->edtCdProduto->setText(QStringLiteral("1"));
        t->edtNovoVarejo->setText(QStringLiteral("8,50"));
        t->edtNovoAtacado->setText(QStringLiteral("7,25"));
        ASSERT_TRUE(t->AdicionaProduto());
        mensagens().limpa();
        t->Salvar();
        const int tabelas = um(QStringLiteral("SELECT COUNT(*) FROM TabelaPreco")).toInt();
        if (liberado) {
            EXPECT_EQ(tabelas, 1);
            EXPECT_TRUE(mensagens().contem(QStringLiteral("Operação realizada com sucesso")));
            EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlAtacado FROM ItemTabelaPreco WHERE cdProduto = 1")).toDouble(), 7.25);
        } else {
            EXPECT_EQ(tabelas, 0);
            EXPECT_TRUE(mensagens().contem(QStringLiteral("AGUA está abaixo do custo final")));
        }
        fecha(QStringLiteral("MIPrecosporcliente"));
    }
}

// A new price or a percentage typed malformed on a price table is refused naming its box when the
// box is left and when the product is added or the percentage computed: nothing is added at a
// price of 0; a valid price is.
TEST_F(TelasPrecos, TabelaComPrecoDigitadoMalformadoRecusado)
{
    permite(613);
    permite(615);
    auto* t = abreItem<TfrmTabelaPreco>("MIPrecosporcliente", 863, QStringLiteral("VNA"));
    ASSERT_NE(t, nullptr);
    t->window()->show();
    pagina(t->PageControl1, t->tsDados);
    t->Novo();
    const struct {
        const char* caixa;
        const char* digitado;
        double varejo; // added at this retail price; 0: refused, nothing added
    } casos[] = {{"Novo varejo", "250,,00", 0}, {"Percentual de aumento", "250,,00", 0}, {"Novo varejo", "12,50", 12.5}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + " " + c.digitado);
        QLineEdit* caixa = QLatin1String(c.caixa) == QLatin1String("Novo varejo") ? t->edtNovoVarejo : t->edtPercentual;
        QApplication::setActiveWindow(t->window());
        t->edtPercentual->clear();
        t->edtCdProduto->setText(QStringLiteral("1"));
        t->edtNovoVarejo->setText(QStringLiteral("8,50"));
        caixa->setFocus(Qt::TabFocusReason);
        caixa->selectAll();
        mensagens().limpa();
        zv::teste::digita(caixa, QString::fromLatin1(c.digitado));
        zv::teste::tecla(caixa, Qt::Key_Tab);
        const QString recusa = QStringLiteral("\"%1\" não é um valor válido no campo \"%2\".").arg(QString::fromLatin1(c.digitado), QString::fromUtf8(c.caixa));
        if (c.varejo == 0) {
            EXPECT_TRUE(mensagens().ultimo().startsWith(recusa)) << mensagens().ultimo().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), caixa);
            // Adding the product or computing the percentage reads the box: refused as well.
            mensagens().limpa();
            zv::teste::clica(caixa == t->edtPercentual ? t->btnCalcular : t->btnAdicionar);
            EXPECT_TRUE(mensagens().ultimo().contains(recusa)) << mensagens().ultimo().toStdString();
            EXPECT_FALSE(t->tabelaPreco_Edicao.ContemProduto(1));
        } else {
            zv::teste::clica(t->btnAdicionar);
            ASSERT_TRUE(t->tabelaPreco_Edicao.ContemProduto(1)) << mensagens().textos().join(u'|').toStdString();
            EXPECT_DOUBLE_EQ(t->tabelaPreco_Edicao.lstProdutos.value(0).vlPreco(), c.varejo);
        }
    }
    fecha(QStringLiteral("MIPrecosporcliente"));
}

// Another station changed a price table after the screen showed it: the user's rename keeps the
// other station's item price; a rename of a table renamed or deleted meanwhile is refused, nothing
// stored.
TEST_F(TelasPrecos, TabelaAlteradaSoNoQueOUsuarioMudou)
{
    const struct Caso {
        const char* nome;
        const char* outraEstacao; // %1: the table's code; nullptr: nothing
        const char* recusa;       // "alterou", "excluiu"; nullptr: saved
        const char* gravada;      // name|retail of product 1
    } casos[] = {
        {"outro campo", "UPDATE ItemTabelaPreco SET vlPreco = 9.75 WHERE cdTabelaPreco = %1", nullptr, "ATACADISTAS|9.75"},
        {"o mesmo campo", "UPDATE TabelaPreco SET nmTabelaPreco = 'REVENDA' WHERE cdTabelaPreco = %1", "alterou", "REVENDA|8.5"},
        {"excluída", "DELETE FROM TabelaPreco WHERE cdTabelaPreco = %1", "excluiu", ""},
        {"nada mudou", nullptr, nullptr, "ATACADISTAS|8.5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM ItemTabelaPreco"));
        sql(QStringLiteral("DELETE FROM TabelaPreco"));
        const int codigo = um(QStringLiteral("INSERT INTO TabelaPreco (nmTabelaPreco, dsAtivo) VALUES ('ATACADO', 'S') "
                                             "RETURNING cdTabelaPreco")).toInt();
        sql(QStringLiteral("INSERT INTO ItemTabelaPreco (cdTabelaPreco, cdProduto, vlPreco, vlAtacado) VALUES (:t, 1, 8.5, 7.25)"),
            {{"t", codigo}});
        auto* t = abreItem<TfrmTabelaPreco>("MIPrecosporcliente", 863, QStringLiteral("VNA"));
        ASSERT_NE(t, nullptr);
        t->sgTabelas->setCurrentCell(0, 0);
        pagina(t->PageControl1, t->tsDados);
        ASSERT_EQ(t->edtCodigo->text().toInt(), codigo);
        zv::teste::clica(t->btnAlterar);
        t->edtNome->setText(QStringLiteral("ATACADISTAS"));
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao).arg(codigo));
        mensagens().limpa();
        zv::teste::clica(t->btnSalvar);
        const QString registro = QStringLiteral("a tabela de preços %1 - ATACADO").arg(codigo);
        const QString esperada = !c.recusa ? QStringLiteral("Operação realizada com sucesso")
            : QLatin1String(c.recusa) == QLatin1String("excluiu") ? zv::db::mensagemCopiaExcluida(registro)
                                                                  : zv::db::mensagemCopiaAlterada(registro);
        EXPECT_EQ(mensagens().textos(), QStringList{esperada});
        zv::db::Consulta q(db(), QStringLiteral("SELECT T.nmTabelaPreco, I.vlPreco FROM TabelaPreco T LEFT JOIN ItemTabelaPreco I "
                                                "ON I.cdTabelaPreco = T.cdTabelaPreco WHERE T.cdTabelaPreco = :t"));
        q.executa({{"t", codigo}});
        QString gravada;
        if (q.proxima())
            gravada = q.valor(0).toString() + QLatin1Char('|') + QString::number(zv::Currency::deVariant(q.valor(1)).paraDouble());
        EXPECT_EQ(gravada, QString::fromLatin1(c.gravada));
        EXPECT_FALSE(t->btnSalvar->isEnabled()) << "browsing again";
        fecha(QStringLiteral("MIPrecosporcliente"));
    }
}

// A price table another station deleted while this one showed it: the delete says it was gone,
// with no success; the list shows what is stored.
TEST_F(TelasPrecos, ExclusaoDeTabelaJaExcluida)
{
    sql(QStringLiteral("DELETE FROM ItemTabelaPreco"));
    sql(QStringLiteral("DELETE FROM TabelaPreco"));
    const int codigo = um(QStringLiteral("INSERT INTO TabelaPreco (nmTabelaPreco, dsAtivo) VALUES ('ATACADO', 'S') "
                                         "RETURNING cdTabelaPreco")).toInt();
    p->show(); // the screen opens at its size inside the main window, for its picture
    auto* t = abreItem<TfrmTabelaPreco>("MIPrecosporcliente", 863, QStringLiteral("VNAE"));
    ASSERT_NE(t, nullptr);
    t->sgTabelas->setCurrentCell(0, 0);
    pagina(t->PageControl1, t->tsDados);
    ASSERT_EQ(t->edtCodigo->text().toInt(), codigo);
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM TabelaPreco WHERE cdTabelaPreco = :t"), {{"t", codigo}});
    mensagens().limpa();
    mensagens().responde({true});
    zv::teste::clica(t->btnExcluir);
    EXPECT_EQ(mensagens().ultimo(), zv::db::mensagemCopiaExcluida(QStringLiteral("a tabela de preços %1 - ATACADO").arg(codigo)));
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Operação realizada com sucesso")));
    EXPECT_EQ(t->PageControl1->currentWidget(), t->tsLista);
    zv::teste::foto(p, QStringLiteral("tabelapreco_exclusao_ja_excluida.png"));
    fecha(QStringLiteral("MIPrecosporcliente"));
}

// A promotion changed on the consult page while another station changed or removed it: the save
// is refused by name, nothing written; left alone, it is saved.
TEST_F(TelasPrecos, PromocaoAlteradaNaConsultaPorOutraEstacao)
{
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    const QString registro = QStringLiteral("a promoção do produto 2 - SABAO");
    const struct Caso {
        const char* nome;
        const char* outraEstacao; // nullptr: nothing
        QString mensagem;
        const char* guardado;     // retail|wholesale stored afterwards; "" when removed
    } casos[] = {
        {"o mesmo preço", "UPDATE ItePromocao SET vlPreco = 2.8 WHERE cdProduto = 2",
         QStringLiteral("Alteração não pode ser realizada!\n") + zv::db::mensagemCopiaAlterada(registro), "2.8|0"},
        {"outro preço da linha", "UPDATE ItePromocao SET vlAtacado = 2.2 WHERE cdProduto = 2",
         QStringLiteral("Alteração não pode ser realizada!\n") + zv::db::mensagemCopiaAlterada(registro), "3|2.2"},
        {"retirada", "DELETE FROM ItePromocao WHERE cdProduto = 2",
         QStringLiteral("Alteração não pode ser realizada!\n") + zv::db::mensagemCopiaExcluida(registro), ""},
        {"nada mudou", nullptr, QStringLiteral("Alteração realizada com sucesso!"), "2.5|0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("INSERT INTO ItePromocao (cdProduto) SELECT 2 WHERE NOT EXISTS (SELECT 1 FROM ItePromocao WHERE cdProduto = 2)"));
        sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'N', vlPreco = 3, vlAtacado = 0, dtInicio = :i, dtFim = :f WHERE cdProduto = 2"),
            {{"i", hoje.addDays(3)}, {"f", hoje.addDays(9)}});
        auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
        ASSERT_NE(t, nullptr);
        pagina(t->PgCtrolMdCadastro, t->TbsConsulta);
        ASSERT_EQ(t->SgPromocao->item(0, 0)->text(), QStringLiteral("2"));
        zv::teste::clica(t->BtnMdAlterar);
        t->SgPromocao->item(0, 2)->setText(QStringLiteral("2,50"));
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao));
        mensagens().limpa();
        zv::teste::clica(t->BtnMdSalvar);
        EXPECT_TRUE(mensagens().contem(c.mensagem)) << mensagens().textos().join(u'|').toStdString();
        zv::db::Consulta q(db(), QStringLiteral("SELECT vlPreco, vlAtacado FROM ItePromocao WHERE cdProduto = 2"));
        q.executa();
        QString guardado;
        if (q.proxima())
            guardado = QString::number(q.valor(0).toDouble()) + QLatin1Char('|') + QString::number(q.valor(1).toDouble());
        EXPECT_EQ(guardado, QString::fromLatin1(c.guardado));
        EXPECT_FALSE(t->BtnMdSalvar->isEnabled()) << "browsing again";
        fecha(QStringLiteral("Promoes1"));
    }
}

// A promotion listed on the consult page that another station changed meanwhile is not started:
// the refusal names it and nothing changes; one left alone starts.
TEST_F(TelasPrecos, PromocaoListadaAlteradaNaoEAtivada)
{
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    for (const bool mudou : {true, false}) {
        SCOPED_TRACE(mudou ? "changed" : "unchanged");
        sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'N', vlPreco = 3, vlAtacado = 0, dtInicio = :i, dtFim = :f "
                           "WHERE cdProduto = 2"),
            {{"i", hoje.addDays(3)}, {"f", hoje.addDays(9)}});
        auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
        ASSERT_NE(t, nullptr);
        pagina(t->PgCtrolMdCadastro, t->TbsConsulta);
        ASSERT_EQ(t->SgPromocao->item(0, 0)->text(), QStringLiteral("2"));
        if (mudou)
            zv::db::executa(outraEstacao(), QStringLiteral("UPDATE ItePromocao SET vlPreco = 2.8 WHERE cdProduto = 2"));
        mensagens().limpa();
        mensagens().responde({true});
        t->SgPromocao->selectRow(0);
        zv::teste::acha<QAction>(t, QStringLiteral("AtivarPromocoes1"))->trigger();
        zv::teste::processa();
        const QString estado = um(QStringLiteral("SELECT dsPromocao || '|' || CAST(vlPreco AS VARCHAR(10)) FROM ItePromocao "
                                                 "WHERE cdProduto = 2")).toString();
        if (mudou) {
            EXPECT_TRUE(mensagens().contem(QStringLiteral("Não foi possível agendar a(s) promoção(ões)!\n")
                                           + zv::db::mensagemCopiaAlterada(QStringLiteral("a promoção do produto 2 - SABAO"))))
                << mensagens().textos().join(u'|').toStdString();
            EXPECT_TRUE(estado.startsWith(QStringLiteral("N|2.8"))) << estado.toStdString();
        } else {
            EXPECT_TRUE(mensagens().contem(QStringLiteral("Promoção ativada com sucesso!")));
            EXPECT_TRUE(estado.startsWith(QStringLiteral("S|3"))) << estado.toStdString();
        }
        fecha(QStringLiteral("Promoes1"));
    }
}

// A product another station changed after the re-marking list was built: one whose pending price
// changed (or that was deleted) is not re-marked at the listed price: the refusal names it, nothing
// is put into force, and the list is built again from what is stored. A sale meanwhile leaves the
// listed prices alone: the re-marking goes on and the stock stays as the sale left it.
TEST_F(TelasPrecos, RemarcacaoDeProdutoAlteradoDepoisDaLista)
{
    const QString registro = QStringLiteral("o produto 1 - AGUA");
    const struct Caso {
        const char* nome;
        const char* outraEstacao; // nullptr: nothing
        QString recusa;           // empty: re-marked
        double preco;             // the price in force afterwards
    } casos[] = {
        {"preço pendente mudou", "UPDATE Produto SET vlPrecoNovo = 13.9 WHERE cdProduto = 1", zv::db::mensagemCopiaAlterada(registro), 11.24},
        {"venda no meio", "UPDATE Produto SET nrQtdReal = nrQtdReal - 3 WHERE cdProduto = 1", {}, 12.4},
        {"nada mudou", nullptr, {}, 12.4},
    };
    sql(QStringLiteral("UPDATE Configuracao SET informarRemarcacao = 1"));
    permite(813, QStringLiteral("VA"));
    const double estoque = um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM ItemRemarcacao"));
        sql(QStringLiteral("DELETE FROM Remarcacao"));
        sql(QStringLiteral("UPDATE Produto SET vlPreco = 11.24, vlPrecoNovo = 12.4, nrCustoFinal_v = 8, nrMargem = 55, nrQtdReal = :q "
                           "WHERE cdProduto = 1"),
            {{"q", estoque}});
        auto* t = new TfrmInformarRemarcacao;
        t->PageControl1->setCurrentWidget(t->tsManual);
        zv::teste::processa();
        zv::teste::clica(t->btnMontar);
        ASSERT_EQ(t->SgDados->rowCount(), 1);
        t->chkTodos->click();
        if (c.outraEstacao)
            zv::db::executa(outraEstacao(), QString::fromLatin1(c.outraEstacao));
        mensagens().limpa();
        zv::teste::clica(t->btnRemarcar);
        if (!c.recusa.isEmpty()) {
            EXPECT_EQ(mensagens().textos(), QStringList{c.recusa});
            EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Remarcacao")).toInt(), 0);
            ASSERT_EQ(t->SgDados->rowCount(), 1);
            EXPECT_EQ(t->SgDados->item(0, 9)->text(), QStringLiteral("13,90")) << "the list built again";
        } else {
            EXPECT_TRUE(mensagens().contem(QStringLiteral("Remarção de preços realizada com sucesso!")))
                << mensagens().textos().join(u'|').toStdString();
            EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Remarcacao")).toInt(), 1);
        }
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = 1")).toDouble(), c.preco);
        const bool venda = QLatin1String(c.nome) == QLatin1String("venda no meio");
        EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdReal FROM Produto WHERE cdProduto = 1")).toDouble(), venda ? estoque - 3 : estoque);
        delete t;
    }
}

} // namespace

namespace {
// The promotions print holds every column's largest value whole: a 40-letter description, a
// 20-letter reference, a 15-digit bar code, prices and stock in the tens of millions.
TEST_F(TelasPrecos, RelatorioDePromocoesMostraOsMaioresValoresInteiros)
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    sql(QStringLiteral("UPDATE Produto SET nmProduto = :n, dsReferencia = :r, cdFabricante = :b, vlPreco = 99999999.99, "
                       "vlAtacado = 99999999.99, nrQtdReal = -99999999.999 WHERE cdProduto = 1"),
        {{"n", QString(40, QLatin1Char('W'))}, {"r", QString(20, QLatin1Char('W'))}, {"b", QStringLiteral("888888888888888")}});
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 88888888.88, vlAtacado = 88888888.88, dtInicio = :i, "
                       "dtFim = :f WHERE cdProduto = 1"),
        {{"i", hoje}, {"f", hoje.addDays(30)}});
    auto* t = abreItem<TFrmCdDesconto>("Promoes1", 54, QStringLiteral("NAV"));
    ASSERT_NE(t, nullptr);
    t->DtInicio->setDate(hoje);
    t->DtFim->setDate(hoje);
    const auto paginas = zv::teste::previa([t] { t->BtnMdImprimirClick(); }, QStringLiteral("RelDescontos_longos.png"));
    ASSERT_NE(paginas, nullptr) << mensagens().ultimo().toStdString();
    EXPECT_EQ(zv::teste::textosCortados(*paginas), QStringList());
}
} // namespace

namespace {
// The list of items to re-mark holds the longest description and the largest values whole.
TEST_F(TelasPrecos, ItensDaRemarcacaoComOsMaioresValoresInteiros)
{
    LinhaListaRemarcacao l;
    l.cdProduto = 99999999;
    l.descricao = QString(40, QLatin1Char('W'));
    l.grupo = QString(40, QLatin1Char('W'));
    l.markup = l.compraAntes = l.custoAntes = l.vendaAntes = l.margemAntes = l.compra = l.custo = l.sugerido = l.alterado = l.margem =
        -88888888.88;
    const auto paginas = zv::teste::previa([&] { TfrmRelItensRemarcacao r({l}); r.Preview(); }, QStringLiteral("RelItens_longos.png"));
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(zv::teste::textosCortados(*paginas), QStringList());
}
} // namespace

namespace {
// The re-marking report holds the longest product and operator names and the largest prices whole.
TEST_F(TelasPrecos, RelatorioDeRemarcacaoComOsMaioresValoresInteiros)
{
    sql(QStringLiteral("UPDATE Produto SET nmProduto = :n WHERE cdProduto = 1"), {{"n", QString(40, QLatin1Char('W'))}});
    precos_teste::insere(db(), "Pessoa", {{"cdPessoa", 9}, {"nmPessoa", QString(40, QLatin1Char('W'))}, {"Ser", "U"}, {"dsAtivo", "S"}});
    precos_teste::insere(db(), "Remarcacao", {{"codigo", 1}, {"data", QDateTime(QDate(2026, 3, 18), QTime(0, 0))}, {"cdOperador", 9}});
    precos_teste::insere(db(), "ItemRemarcacao", {{"codigo", 1}, {"codigoRemarcacao", 1}, {"codigoProduto", 1},
                                                  {"precoVarejoAntigo", 88888888.88}, {"precoVarejoNovo", 88888888.88},
                                                  {"precoAtacadoAntigo", 88888888.88}, {"precoAtacadoNovo", 88888888.88}});
    const auto paginas = zv::teste::previa(
        [&] { TfrmRelRemarcacao r(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("18/03/2026 a 18/03/2026"), QString()); r.Preview(); },
        QStringLiteral("RelRemarcacao_longos.png"));
    ASSERT_NE(paginas, nullptr);
    EXPECT_EQ(zv::teste::textosCortados(*paginas), QStringList());
}
} // namespace

namespace {
// A name typed over a filter of the product import names its entry or is refused: a name that is
// no entry never imports the products of every supplier, group or manufacturer.
TEST_F(TelasPrecos, ImportarProdutosComNomeDigitadoQueNaoEEntrada)
{
    for (const char* nome : {"cbxFornecedor", "cbxGrupo", "cbxFabricante"})
        for (const char* modo : {"clique", "mouse", "Enter"}) {
            SCOPED_TRACE(std::string(nome) + " / " + modo);
            TfrmFiltraProdutoTabelaPreco d;
            d.show();
            QApplication::setActiveWindow(&d);
            QComboBox* combo = d.findChild<QComboBox*>(QString::fromLatin1(nome));
            combo->setFocus();
            zv::teste::digita(combo, QStringLiteral("NINGUEM COM ESTE NOME"));
            mensagens().limpa();
            auto* confirmar = d.findChild<QPushButton*>(QStringLiteral("btnConfirmar"));
            if (modo == std::string("mouse"))
                zv::teste::clicaComMouse(confirmar);
            else if (modo == std::string("clique"))
                zv::teste::clica(confirmar);
            else
                zv::teste::tecla(combo, Qt::Key_Return);
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_FALSE(mensagens().textos().isEmpty());
        }
    // A group chosen in its list filters by its code.
    TfrmFiltraProdutoTabelaPreco d;
    d.cbxGrupo->setCurrentIndex(d.cbxGrupo->findText(QStringLiteral("BEBIDAS"), Qt::MatchStartsWith));
    zv::teste::clica(d.findChild<QPushButton*>(QStringLiteral("btnConfirmar")));
    EXPECT_EQ(d.result(), QDialog::Accepted) << mensagens().ultimo().toStdString();
    EXPECT_EQ(d.codigoGrupo, 1);
    EXPECT_EQ(d.codigoFornecedor, -1);
}

// A name typed alone in a filter of the import names its entry, whatever its case; leaving the
// group's box lists the subgroups of the group it names.
TEST_F(TelasPrecos, ImportarProdutosComNomeDigitadoDeUmaEntrada)
{
    precos_teste::insere(db(), "SubGrupo", {{"cdSubGrupo", 5}, {"nmSubGrupo", "SUCOS"}, {"cdGrupo", 1}});
    precos_teste::insere(db(), "SubGrupo", {{"cdSubGrupo", 6}, {"nmSubGrupo", "SABOES"}, {"cdGrupo", 2}});
    TfrmFiltraProdutoTabelaPreco d;
    d.show();
    QApplication::setActiveWindow(&d);
    zv::teste::digitaSobre(d.cbxGrupo, QStringLiteral("limpeza"));
    zv::teste::tecla(d.cbxGrupo, Qt::Key_Tab);
    EXPECT_EQ(d.cbxGrupo->currentText(), QStringLiteral("LIMPEZA | 2"));
    EXPECT_GE(d.cbxSubGrupo->findText(QStringLiteral("SABOES | 6")), 0);
    EXPECT_LT(d.cbxSubGrupo->findText(QStringLiteral("SUCOS | 5")), 0);
    zv::teste::digitaSobre(d.cbxFornecedor, QStringLiteral("fornecedor a"));
    d.cbxFornecedor->setEditText(QStringLiteral("FORNECEDOR A")); // as typed, without the completion
    mensagens().limpa();
    zv::teste::clica(d.findChild<QPushButton*>(QStringLiteral("btnConfirmar")));
    EXPECT_EQ(d.result(), QDialog::Accepted) << mensagens().ultimo().toStdString();
    EXPECT_EQ(d.codigoGrupo, 2);
    EXPECT_EQ(d.codigoFornecedor, 100);
    EXPECT_EQ(d.codigoSubGrupo, -1);
}

// The items of a table on the list page are filtered by a text in any case and without accents.
TEST_F(TelasPrecos, ItensDaTabelaFiltradosSemCaixaNemAcento)
{
    precos_teste::produto(db(), 3, QStringLiteral("ÁGUA TÔNICA"), 6, 5);
    precos_teste::insere(db(), "TabelaPreco", {{"cdTabelaPreco", 1}, {"nmTabelaPreco", "PRE-VENDA"}, {"dsAtivo", "S"}});
    for (int cd : {1, 3})
        precos_teste::insere(db(), "ItemTabelaPreco", {{"cdTabelaPreco", 1}, {"cdProduto", cd}, {"vlPreco", 10.0}, {"vlAtacado", 9.0}});
    auto* t = abreItem<TfrmTabelaPreco>("MIPrecosporcliente", 863, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->window()->show();
    ASSERT_EQ(t->sgTabelas->rowCount(), 1);
    zv::teste::clicaComMouse(t->sgTabelas->viewport());
    t->sgTabelas->setCurrentCell(0, 0);
    Q_EMIT t->sgTabelas->cellClicked(0, 0);
    ASSERT_EQ(t->sgItensLista->rowCount(), 2);
    zv::teste::digita(t->edtFiltroItens, QStringLiteral("agua tonica"));
    ASSERT_EQ(t->sgItensLista->rowCount(), 1);
    EXPECT_EQ(t->sgItensLista->item(0, 0)->text(), QStringLiteral("3"));
    fecha(QStringLiteral("MIPrecosporcliente"));
}

// A new price of a table left at zero or below shows "0,00" when its box is left, and the product
// goes in at its current price.
TEST_F(TelasPrecos, NovoPrecoDaTabelaNaoPositivoMostraZero)
{
    permite(613);
    auto* t = abreItem<TfrmTabelaPreco>("MIPrecosporcliente", 863, QStringLiteral("VNA"));
    ASSERT_NE(t, nullptr);
    t->window()->show();
    QApplication::setActiveWindow(t->window());
    pagina(t->PageControl1, t->tsDados);
    t->Novo();
    zv::teste::digita(t->edtCdProduto, QStringLiteral("1"));
    ASSERT_EQ(t->edtDescricao->text(), QStringLiteral("AGUA"));
    t->edtNovoVarejo->selectAll();
    zv::teste::digita(t->edtNovoVarejo, QStringLiteral("-5"));
    zv::teste::tecla(t->edtNovoVarejo, Qt::Key_Tab);
    EXPECT_EQ(t->edtNovoVarejo->text(), QStringLiteral("0,00"));
    zv::teste::tecla(t->edtNovoAtacado, Qt::Key_Enter);
    ASSERT_EQ(t->sgItens->rowCount(), 1) << mensagens().ultimo().toStdString();
    EXPECT_EQ(t->sgItens->item(0, 2)->text(), QStringLiteral("11,2400"));
    fecha(QStringLiteral("MIPrecosporcliente"));
}

// Moving through the tables with the arrow keys shows the items of the table the list stands on.
TEST_F(TelasPrecos, ItensDaTabelaSeguemASetaNaLista)
{
    for (int cd : {1, 2}) {
        precos_teste::insere(db(), "TabelaPreco", {{"cdTabelaPreco", cd}, {"nmTabelaPreco", QStringLiteral("TABELA %1").arg(cd)}, {"dsAtivo", "S"}});
        precos_teste::insere(db(), "ItemTabelaPreco", {{"cdTabelaPreco", cd}, {"cdProduto", cd}, {"vlPreco", 10.0}, {"vlAtacado", 9.0}});
    }
    auto* t = abreItem<TfrmTabelaPreco>("MIPrecosporcliente", 863, QStringLiteral("V"));
    ASSERT_NE(t, nullptr);
    t->window()->show();
    QApplication::setActiveWindow(t->window());
    ASSERT_EQ(t->sgTabelas->rowCount(), 2);
    zv::teste::clicaComMouse(t->sgTabelas->viewport());
    t->sgTabelas->setCurrentCell(0, 0);
    Q_EMIT t->sgTabelas->cellClicked(0, 0);
    ASSERT_EQ(t->sgItensLista->rowCount(), 1);
    EXPECT_EQ(t->sgItensLista->item(0, 0)->text(), QStringLiteral("1"));
    zv::teste::tecla(t->sgTabelas, Qt::Key_Down);
    ASSERT_EQ(t->linhaAtual(), 1);
    ASSERT_EQ(t->sgItensLista->rowCount(), 1);
    EXPECT_EQ(t->sgItensLista->item(0, 0)->text(), QStringLiteral("2"));
    fecha(QStringLiteral("MIPrecosporcliente"));
}
} // namespace
