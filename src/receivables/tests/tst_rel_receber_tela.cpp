#include "TesteRelReceber.h"
#include "PreviaRelatorio.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Transacao.h"
#include "platform/spreadsheet/LeitorXlsx.h"
#include "receivables/RegistroReceber.h"
#include "receivables/contas/ModeloContas.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/relatorios/PaginaRelReceber.h"
#include "receivables/relatorios/RelatoriosTelaReceber.h"
#include "receivables/relatorios/VendasRelacionadas.h"

#include <QCheckBox>
#include <functional>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

using namespace zv::receber;
using namespace zv::teste;

namespace {

// The print page of the receivables screen as the menu opens it.
class PaginaRelReceber : public TesteRelReceber {
protected:
    void SetUp() override
    {
        TesteRelReceber::SetUp();
        auto& linha = EstadoLogin().Permissoes[0];
        linha[0] = u("26");
        for (int i = 1; i <= 6; ++i)
            linha[i] = u("X");
        zv::receber::registraTelas();
        t = qobject_cast<TFrmReceber*>(CriaTela(u("MiReceber"), nullptr));
        ASSERT_NE(t, nullptr);
        t->mostra();
        processa();
        t->PgControl->setCurrentWidget(t->TbsRelatorio);
        processa();
        t->DtInicial->setDate(QDate(2024, 3, 1));
        t->DtFinal->setDate(QDate(2024, 3, 31));
    }
    void TearDown() override
    {
        delete t;
        processa();
        retiraTelasReceber();
        TNEGLoja::defineAbridorPlanilha({});
        TesteRelReceber::TearDown();
    }
    QRadioButton* item(const char* nome) { return acha<QRadioButton>(t, u(nome)); }
    TFrmReceber* t = nullptr;
};

// "&Imprimir" grouped by debtor previews one group per customer; the card documents come united
// with them while "com cartão" is ticked.
TEST_F(PaginaRelReceber, AgrupadoPorDevedorVisualiza)
{
    clica(item("RGRelatorioItem1"));
    const auto m = previa([&] { clica(t->BtnMdImprimir); }, u("rel_receber_tela.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRExpr1")), (QStringList{u("ANA CLIENTE"), u("CARLOS CLIENTE"), u("VISA")}));
    EXPECT_EQ(m->textosDe(u("QrLblSubT")), QStringList{u("<< Em Aberto >>")});
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    foto(t, u("pagina_rel_receber.png"));
}

// A filter that needs a value asks for it; the code typed beside the debtor finds its name; the
// export writes the report's rows and opens the file.
TEST_F(PaginaRelReceber, FiltroDevedorEExportacao)
{
    clica(item("RgFiltroItem1"));
    EXPECT_GE(t->CbxNome->findText(u("CARLOS CLIENTE | 12")), 0);
    EXPECT_FALSE(acha<QCheckBox>(t, u("ckbComCartao"))->isEnabled());
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), u("Falta preencher campos da seleção do filtro!"));

    t->EdtNome->setFocus();
    processa();
    digita(t->EdtNome, u("12"));
    t->CbxNome->setFocus();
    processa();
    EXPECT_EQ(t->CbxNome->currentText(), u("CARLOS CLIENTE | 12"));
    EXPECT_EQ(t->EdtNome->text(), u("12"));

    const QString arquivo = QDir(m_tmp.path()).filePath(u("export.xlsx"));
    TPaginaRelReceber::arquivoExportacao() = [arquivo] { return arquivo; };
    QString aberto;
    TNEGLoja::defineAbridorPlanilha([&](const QString& a) { aberto = a; });
    acha<QCheckBox>(t, u("chkbxExcel"))->setChecked(true);
    mensagens().limpa();
    clica(t->BtnMdImprimir);
    EXPECT_TRUE(mensagens().registros().empty()) << mensagens().ultimo().toStdString();
    EXPECT_EQ(aberto, arquivo);
    zv::planilha::LeitorXlsx x(arquivo);
    EXPECT_EQ(x.texto(2, 2), u("CARLOS CLIENTE"));
    EXPECT_EQ(x.formula(3, 8), u("=SUM(H2:H2)"));
    TPaginaRelReceber::arquivoExportacao() = {};
}

// A debtor chosen, then another name typed over it, as the clerk types it: "&Imprimir" clicked before
// or after leaving the box prints the documents of the debtor the name is, and a name of nobody is
// refused (the chosen debtor's documents used to be printed under the name typed); a code typed
// beside the name is his entry or none.
TEST_F(PaginaRelReceber, NomeDigitadoSobreODevedorEscolhido)
{
    clica(item("RgFiltroItem1"));
    clica(item("RGRelatorioItem1"));
    const struct {
        const char* caso;
        std::function<void()> digita;
        QStringList impressos; // the debtors printed; none: refused
    } casos[] = {
        {"nome sem sair da caixa", [&] { digitaSobre(t->CbxNome, u("carlos cliente | 12")); }, {u("CARLOS CLIENTE")}},
        {"nome e Tab", [&] {
             digitaSobre(t->CbxNome, u("CARLOS CLIENTE | 12"));
             tecla(t->CbxNome, Qt::Key_Tab);
         }, {u("CARLOS CLIENTE")}},
        {"nome de ninguém", [&] { digitaSobre(t->CbxNome, u("NINGUEM")); }, {}},
        {"nome de ninguém e Tab", [&] {
             digitaSobre(t->CbxNome, u("NINGUEM"));
             tecla(t->CbxNome, Qt::Key_Tab);
         }, {}},
        {"código", [&] {
             t->EdtNome->setFocus();
             t->EdtNome->selectAll();
             digita(t->EdtNome, u("12"));
         }, {u("CARLOS CLIENTE")}},
        {"código de ninguém", [&] {
             t->EdtNome->setFocus();
             t->EdtNome->selectAll();
             digita(t->EdtNome, u("77"));
         }, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Typed into the active window (the preview of the case before has gone).
        t->window()->activateWindow();
        processa();
        t->CbxNome->setCurrentIndex(t->CbxNome->findText(u("ANA CLIENTE | 10")));
        ASSERT_EQ(t->EdtNome->text(), u("10"));
        c.digita();
        mensagens().limpa();
        const auto m = previa([&] { clicaComMouse(t->BtnMdImprimir); }, u("rel_receber_nome_digitado.png"));
        if (c.impressos.isEmpty()) {
            EXPECT_EQ(m, nullptr);
            EXPECT_EQ(mensagens().ultimo(), u("Falta preencher campos da seleção do filtro!"));
        } else {
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->textosDe(u("QRExpr1")), c.impressos);
            EXPECT_EQ(t->CbxNome->currentText(), u("CARLOS CLIENTE | 12"));
            EXPECT_EQ(t->EdtNome->text(), u("12"));
        }
    }
    foto(t, u("pagina_rel_receber_nome.png"));
}

// The bank filter belongs to the bank-account print; an empty period says so.
TEST_F(PaginaRelReceber, FiltroBancoEPeriodoVazio)
{
    clica(item("RgFiltroItem8"));
    EXPECT_EQ(mensagens().ultimo(), u("Selecione a opção (Recebidas c Nº Conta Bancária) para este filtro!"));
    EXPECT_EQ(t->RgFiltro->ItemIndex(), 0);
    EXPECT_FALSE(t->CbxNome->isEnabled());

    clica(item("RgTipoItem3"));
    clica(item("RgFiltroItem8"));
    EXPECT_EQ(t->RgFiltro->ItemIndex(), 8);
    EXPECT_GE(t->CbxNome->findText(u("200 - COFRE")), 0);
    // Back to another print choice: the bank filter goes too.
    clica(item("RgTipoItem1"));
    EXPECT_EQ(t->RgFiltro->ItemIndex(), 0);
    EXPECT_TRUE(t->RGRelatorio->isEnabled());

    t->DtInicial->setDate(QDate(2023, 1, 1));
    t->DtFinal->setDate(QDate(2023, 1, 31));
    clica(t->BtnMdImprimir);
    EXPECT_EQ(mensagens().ultimo(), u("Não existem dados para o relatório!"));
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
}

// F11 on the list: "Não" prints the items of the current launch only, "Sim" those of every listed
// launch of the row's customer. The launches are bound values: a quote is a text, an empty list
// answers nothing.
TEST_F(PaginaRelReceber, VendasRelacionadasDaLista)
{
    documento(u("600"), 10, u("E"), 1, {{"50", "0", QDate(2024, 3, 25)}});
    insere(u("Grupo"), {{"cdGrupo", 1}, {"nmGrupo", u("GERAL")}});
    insere(u("Produto"), {{"cdProduto", 1}, {"nmProduto", u("ARROZ")}, {"cdGrupo", 1}});
    insere(u("Produto"), {{"cdProduto", 2}, {"nmProduto", u("FEIJAO")}, {"cdGrupo", 1}});
    auto item = [&](const char* lancamento, int produto) {
        insere(u("IteLcto"), {{"dsLancamento", u(lancamento)}, {"cdPessoa", 10}, {"dsStatus", u("E")}, {"cdIteLcto", u("1")},
                              {"cdProduto", produto}, {"nrQtd", 2.0}, {"vlUnitario", 10.0}, {"vlUnitario_Bruto", 10.0}});
    };
    item("100", 1);
    item("600", 2);

    auto le = [&](const QStringList& lancamentos) {
        const SqlRelatorio c = montaConsultaVendasRelacionadas(lancamentos, 10, false);
        zv::db::Consulta q(db(), c.sql);
        for (auto it = c.valores.cbegin(); it != c.valores.cend(); ++it)
            q.param(it.key(), it.value());
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(u("nmProduto")).toString();
        return r;
    };
    EXPECT_EQ(le({u("100"), u("600")}), (QStringList{u("ARROZ"), u("FEIJAO")}));
    EXPECT_EQ(le({u("100'), ('600")}), QStringList{});
    EXPECT_EQ(le({}), QStringList{});

    t->PgControl->setCurrentWidget(t->TbsLista);
    processa();
    const int todos = t->CbxOrdem->findText(u("(Todos)"));
    t->CbxOrdem->setCurrentIndex(todos);
    Q_EMIT t->CbxOrdem->activated(todos);
    t->RadioGroup1->setItemIndex(1);
    Q_EMIT t->RadioGroup1->clicado(1);
    processa();
    int linha = -1;
    for (int i = 0; i < t->modelo()->rowCount(); ++i)
        if (t->modelo()->valorCampo(i, u("Lançamento")).toString() == u("600"))
            linha = i;
    ASSERT_GE(linha, 0);
    t->DBGrdConsulta->setCurrentIndex(t->modelo()->index(linha, 0));
    TRelatoriosReceber* r = relatoriosReceber(t);
    ASSERT_NE(r, nullptr);

    mensagens().responde({false});
    auto m = previa([&] { r->Relatrio1->trigger(); }, u("vendas_relacionadas.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRExpr5")), QStringList{u("FEIJAO")});
    mensagens().responde({true});
    m = previa([&] { r->Relatrio1->trigger(); }, {});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRExpr5")), (QStringList{u("ARROZ"), u("FEIJAO")}));
    EXPECT_TRUE(m->textos().contains(u("Cliente :")) || !m->textosDe(u("QRLblTitulo")).isEmpty());
}

// "Sim" over a list longer than the page the grid loads first: the report holds the items of every
// listed launch, not only those of the rows loaded so far.
TEST_F(PaginaRelReceber, VendasRelacionadasDeTodaALista)
{
    insere(u("Grupo"), {{"cdGrupo", 1}, {"nmGrupo", u("GERAL")}});
    insere(u("Produto"), {{"cdProduto", 1}, {"nmProduto", u("ARROZ")}, {"cdGrupo", 1}});
    const int vendas = zv::contas::LinhasPaginaContas + 50;
    {
        zv::db::Transacao tr(db());
        for (int i = 0; i < vendas; ++i) {
            const QString lancamento = QString::number(7000 + i);
            documento(lancamento, 10, u("E"), 1, {{"25", "0", QDate(2024, 3, 20)}});
            insere(u("IteLcto"), {{"dsLancamento", lancamento}, {"cdPessoa", 10}, {"dsStatus", u("E")}, {"cdIteLcto", u("1")},
                                  {"cdProduto", 1}, {"nrQtd", 1.0}, {"vlUnitario", 25.0}, {"vlUnitario_Bruto", 25.0}});
        }
        tr.confirma();
    }
    t->PgControl->setCurrentWidget(t->TbsLista);
    processa();
    const int todos = t->CbxOrdem->findText(u("(Todos)"));
    t->CbxOrdem->setCurrentIndex(todos);
    Q_EMIT t->CbxOrdem->activated(todos);
    t->RadioGroup1->setItemIndex(1);
    Q_EMIT t->RadioGroup1->clicado(1);
    processa();
    ASSERT_EQ(t->modelo()->rowCount(), zv::contas::LinhasPaginaContas); // the first page only
    int linha = -1;
    for (int i = 0; i < t->modelo()->rowCount() && linha < 0; ++i)
        if (t->modelo()->valorCampo(i, u("Lançamento")).toString() == u("7000"))
            linha = i;
    ASSERT_GE(linha, 0);
    t->DBGrdConsulta->setCurrentIndex(t->modelo()->index(linha, 0));
    TRelatoriosReceber* r = relatoriosReceber(t);
    ASSERT_NE(r, nullptr);

    mensagens().responde({true});
    auto m = previa([&] { r->Relatrio1->trigger(); }, {});
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRExpr5")).size(), vendas);
    // The grid now holds the whole list, still on the row chosen.
    EXPECT_EQ(t->modelo()->rowCount(), vendas + 3);
    EXPECT_EQ(t->DBGrdConsulta->currentIndex().row(), linha);
}

// "&Baixas2..." stays disabled until the batch settlement dialog is registered; then it asks for
// tag 26 in mode "B" and hands the card filter's kind.
TEST_F(PaginaRelReceber, Baixas2AguardaODialogo)
{
    TRelatoriosReceber* r = relatoriosReceber(t);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->BitBtn1->isEnabled());
    QString tipo, titulo;
    const int chave = baixasPorData().registra([&](const PedidoBaixaData& p) {
        tipo = p.vTipo;
        titulo = p.titulo;
        return true;
    });
    r->habilitaBaixas2();
    EXPECT_TRUE(r->BitBtn1->isEnabled());
    r->BitBtn1Click();
    EXPECT_EQ(tipo, u("R"));
    EXPECT_EQ(titulo, u("Baixa nas contas a receber de uma determinada data"));
    // Without mode "B" nothing opens.
    tipo.clear();
    EstadoLogin().Permissoes[0][6] = QString();
    r->BitBtn1Click();
    EXPECT_TRUE(tipo.isEmpty());
    baixasPorData().remove(chave);
}

// The grouping by salesman is offered to the installations listed for it: one group per salesman
// code, under the heading "Vendedor".
TEST_F(PaginaRelReceber, AgrupamentoPorVendedorDaInstalacao)
{
    EXPECT_EQ(t->RGRelatorio->itens().size(), 3);
    EstadoLogin().flagEmpresa = u("LOJA MODELO");
    GravaIniQuillon(u("RECEBER"), u("AgrupaVendedor"), u("OUTRA; loja modelo"));
    TFrmReceber outra;
    anexaRelatoriosReceber(&outra);
    outra.mostra();
    processa();
    outra.PgControl->setCurrentWidget(outra.TbsRelatorio);
    processa();
    ASSERT_EQ(outra.RGRelatorio->itens().value(3), u("Vendedor"));
    outra.DtInicial->setDate(QDate(2024, 3, 1));
    outra.DtFinal->setDate(QDate(2024, 3, 31));
    acha<QCheckBox>(&outra, u("ckbComCartao"))->setChecked(false);
    clica(acha<QRadioButton>(&outra, u("RGRelatorioItem3")));
    const auto m = previa([&] { clica(outra.BtnMdImprimir); }, {});
    EstadoLogin().flagEmpresa.clear();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRLblDevedor")), QStringList{u("Vendedor")});
    // ANA's instalments have no salesman, CARLOS's are of salesman 40.
    EXPECT_EQ(m->textosDe(u("QrCodigo")).value(1), u("40"));
}

} // namespace
