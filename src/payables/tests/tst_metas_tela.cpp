#include "PreviaRelatorio.h"
#include "TesteMetas.h"
#include "frame/forms/GrupoOpcoes.h"
#include "payables/metas/Metas.h"
#include "payables/metas/RelMeta.h"
#include "platform/db/Referencias.h"
#include "platform/report/Verificacao.h"

#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>

using namespace zv::teste;
using namespace zv::pagar;

namespace {

class TelaMetas : public TesteMetas {
protected:
    TFrmMetas* abre(const QString& modos = QStringLiteral("VNAEI"))
    {
        auto* t = abreItem<TFrmMetas>("miMetas", 50, modos);
        if (t) {
            p->show();
            if (QWidget* janela = t->parentWidget())
                janela->setGeometry(0, 0, 1100, 700);
            processa();
        }
        return t;
    }
    // New goal from the data page, where the button is.
    static void novo(TFrmMetas* t)
    {
        pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
        botao(t, "BtnMdNovo")->click();
        processa();
    }
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        processa();
    }
    QDate data(const QString& sql) { return zv::db::momentoDe(um(sql)).date(); }
    // Imprimir clicked: the pages of the preview it opened over the screen, which stays usable
    // (null when none stayed open, a modal one included), the preview closed afterwards. The goals
    // list opens maximised at the page width; the one-goal sheet as a normal window with the
    // whole page in view.
    std::shared_ptr<zv::rel::ModeloPaginas> imprime(TFrmMetas* t, const QString& foto, bool folha)
    {
        zv::rel::Visualizador* v = previaSemBloquear([&] { clicaComMouse(botao(t, "BtnMdImprimir")); }, foto);
        if (!v)
            return nullptr;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(v->isMaximized(), !folha);
        EXPECT_EQ(v->zoom(), folha ? zv::rel::Visualizador::Zoom::PaginaInteira : zv::rel::Visualizador::Zoom::LarguraPagina);
        auto m = std::make_shared<zv::rel::ModeloPaginas>(v->modelo());
        v->close();
        processa();
        return m;
    }
    // The goals list printed from the print page (null when no preview opened).
    std::shared_ptr<zv::rel::ModeloPaginas> imprimeLista(TFrmMetas* t, const QString& foto) { return imprime(t, foto, false); }
};

// "ANA" sold 1.000,00 in April; a 10 % goal registered on 15/05/2024 for the next month stores
// 1.100,00 for June. The printed list shows it green at 1.100,00 sold in June, red at 1.099,99, and
// a list up to 31/05/2024 leaves it out.
TEST_F(TelaMetas, MetaPercentualGravadaEListaVerdeOuVermelha)
{
    venda({.numero = u("1"), .data = QDate(2024, 4, 10), .produto = 100, .qtd = 10, .unitario = 100});
    venda({.numero = u("2"), .vendedor = 11, .data = QDate(2024, 4, 11), .produto = 100, .qtd = 1, .unitario = 70});
    TFrmMetas* t = abre();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
    EXPECT_EQ(t->PgCtrolMdCadastro->tabText(0), u("Consulta em Lista"));
    EXPECT_EQ(t->CBXFuncionario->count(), 3); // ANA, BETO, "<<Todos>>"; the cashier is no seller
    EXPECT_EQ(t->CBXFuncionario->itemText(2), u("<<Todos>>"));

    EXPECT_FALSE(botao(t, "BtnMdNovo")->isEnabled());
    novo(t);
    ASSERT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    EXPECT_TRUE(t->CBXFuncionario2->isEnabled());
    EXPECT_EQ(t->LblDt1->text(), u("01/04/2024"));
    EXPECT_EQ(t->LblDt2->text(), u("30/04/2024"));
    EXPECT_EQ(t->LblValor->text(), u("1.070,000")); // every seller until one is chosen
    escolhe(t->CBXFuncionario2, u("ANA"));
    EXPECT_EQ(t->EdtCdFuncinario2->text(), u("10"));
    EXPECT_EQ(t->LblDtVenda1->text(), u("01/06/2024"));
    EXPECT_EQ(t->LblDtVenda2->text(), u("30/06/2024"));
    escolhe(t->CBXProduto, u("BEBIDAS"));
    EXPECT_EQ(t->EdtCdProduto->text(), u("1"));
    EXPECT_EQ(t->LblValor->text(), u("1.000,000"));
    t->RBPorcentagem->setChecked(true);
    t->Edit1->setText(u("10"));
    t->Edit1Exit();
    EXPECT_EQ(t->Edit1->text(), u("1.100,00"));
    // Leaving the field again keeps the amount.
    t->Edit1Exit();
    EXPECT_EQ(t->Edit1->text(), u("1.100,00"));
    foto(p, u("metas_dados_nova.png"));
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), u("Inclusão Ok!"));
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Meta"))).formata(), u("1.100,00"));
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlVenda FROM Meta"))).formata(), u("1.000,00"));
    EXPECT_EQ(data(u("SELECT dtInsercaoMeta FROM Meta")), QDate(2024, 6, 1));
    EXPECT_EQ(data(u("SELECT dtFinalizacaoMeta FROM Meta")), QDate(2024, 6, 30));
    EXPECT_EQ(um(u("SELECT cdGrupo || '|' || COALESCE(CAST(cdFabricante AS VARCHAR(10)), 'nulo') || '|' || "
                   "COALESCE(dsGeral, 'nulo') || '|' || dsStatus || '|' || CAST(vlTotPeriodo AS VARCHAR(2)) FROM Meta"))
                  .toString(),
              u("1|nulo|nulo|A|1"));
    EXPECT_FALSE(t->CBXFuncionario2->isEnabled());

    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1);
    EXPECT_EQ(t->ADOQryConsulta->index(0, 1).data().toString(), u("ANA"));
    EXPECT_EQ(t->ADOQryConsulta->index(0, 2).data().toString(), u("BEBIDAS"));
    EXPECT_TRUE(t->DBGrid->isColumnHidden(0));
    foto(p, u("metas_lista.png"));
    // A seller chosen on the list page stays chosen when the other pages refill the lists.
    escolhe(t->CBXFuncionario, u("BETO"));
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 0);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    EXPECT_EQ(t->CBXFuncionario->currentText(), u("BETO"));
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 0);
    escolhe(t->CBXFuncionario, u("<<Todos>>"));
    EXPECT_TRUE(t->EdtCdFuncinario->text().isEmpty());
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 1);

    // June: 1.099,99 sold, then one cent more.
    venda({.numero = u("3"), .data = QDate(2024, 6, 3), .produto = 100, .qtd = 1, .unitario = 1099.99});
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    EXPECT_EQ(t->RadioGroupFiltro->ItemIndex(), 0);
    EXPECT_FALSE(t->CBXFuncionario3->isEnabled());
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    foto(p, u("metas_impressao.png"));
    auto m = imprimeLista(t, u("metas_lista_vermelha.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(u("QRDBText5")), QStringList{u("1.099,99")});
    EXPECT_EQ(m->textosDe(u("QRDBText4")), QStringList{u("1.100,00")});
    EXPECT_EQ(m->item(0, u("QRDBText5"))->cor, QColor(Qt::red));
    EXPECT_EQ(m->textosDe(u("QRExprListados")), QStringList{u("1")});

    venda({.numero = u("4"), .data = QDate(2024, 6, 4), .produto = 100, .qtd = 1, .unitario = 0.01});
    m = imprimeLista(t, u("metas_lista_verde.png"));
    ASSERT_TRUE(m);
    fotoPagina(*m, 0, u("metas_lista_pagina.png"));
    EXPECT_EQ(m->textosDe(u("QRDBText5")), QStringList{u("1.100,00")});
    EXPECT_EQ(m->item(0, u("QRDBText1"))->cor, QColor(0, 128, 0));
    EXPECT_EQ(m->item(0, u("QRDBText7"))->texto, u("30/06/2024"));

    // Up to 31/05/2024 the goal starting on 01/06/2024 is not listed.
    t->DTFIltro2->setDate(QDate(2024, 5, 31));
    EXPECT_FALSE(imprimeLista(t, u("nada.png")));
    EXPECT_EQ(mensagens().ultimo(), u("Nenhum dado retornado"));
    t->DTFIltro2->setDate(QDate(2024, 6, 1));
    EXPECT_TRUE(imprimeLista(t, u("nada.png")));
}

// "<<Todos>>" saves one goal per seller with each one's base sales, in one run; a run that
// meets a repeat keeps nothing. On the print page "<<Todos>>" lists every seller.
TEST_F(TelaMetas, TodosOsVendedoresEMetaRepetida)
{
    venda({.numero = u("1"), .data = QDate(2024, 4, 10), .produto = 101, .unitario = 300});
    venda({.numero = u("2"), .vendedor = 11, .data = QDate(2024, 4, 11), .produto = 101, .unitario = 200});
    TFrmMetas* t = abre();
    ASSERT_TRUE(t);
    const auto nova = [&](const QString& vendedor, const QString& item) {
        novo(t);
        escolhe(t->CBXFuncionario2, vendedor);
        t->RGOpcao->setItemIndex(1);
        t->RGOpcaoClick();
        EXPECT_EQ(t->LblProduto->text(), u("Fornecedores e Fabricantes"));
        escolhe(t->CBXProduto, item);
        t->Edit1->setText(u("250"));
        t->Edit1Exit();
        botao(t, "BtnMdSalvar")->click();
        processa();
    };
    nova(u("<<Todos>>"), u("FORN OITO"));
    EXPECT_EQ(mensagens().ultimo(), u("Inclusão Ok!"));
    EXPECT_EQ(coluna(u("SELECT CAST(cdFuncionario AS VARCHAR(5)) || ':' || CAST(CAST(vlVenda AS INTEGER) AS VARCHAR(10)) || ':' || "
                       "CAST(cdFabricante AS VARCHAR(5)) FROM Meta ORDER BY cdFuncionario")),
              (QStringList{u("10:300:8"), u("11:200:8")}));

    // BETO again for the same manufacturer: refused, nothing more stored, still a new goal.
    mensagens().limpa();
    nova(u("BETO"), u("FORN OITO"));
    EXPECT_EQ(mensagens().ultimo(), u("Já existe uma meta nesse período para o vendedor e o item!"));
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Meta")).toInt(), 2);
    EXPECT_TRUE(t->Status == TFrmMdCadastro::Novo);
    botao(t, "BtnMdCancelar")->click();
    processa();

    // Another manufacturer for ANA is no repeat.
    nova(u("ANA"), u("FAB SETE"));
    EXPECT_EQ(mensagens().ultimo(), u("Inclusão Ok!"));
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Meta")).toInt(), 3);

    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    t->RadioGroupFiltro->setItemIndex(1);
    t->RadioGroupFiltroClick();
    EXPECT_TRUE(t->CBXFuncionario3->isEnabled());
    EXPECT_FALSE(t->CBXProduto3->isEnabled());
    EXPECT_FALSE(imprimeLista(t, u("nada.png")));
    EXPECT_EQ(mensagens().ultimo(), u("Selecione um funcionário!"));
    escolhe(t->CBXFuncionario3, u("<<Todos>>"));
    auto m = imprimeLista(t, u("metas_lista_todos.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(u("QRDBText1")), (QStringList{u("ANA"), u("ANA"), u("BETO")}));
    escolhe(t->CBXFuncionario3, u("BETO"));
    EXPECT_EQ(t->EdtCdFuncinario3->text(), u("11"));
    m = imprimeLista(t, u("nada.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(u("QRDBText1")), QStringList{u("BETO")});

    t->RadioGroupFiltro->setItemIndex(3);
    t->RadioGroupFiltroClick();
    EXPECT_EQ(t->LblItem->text(), u("Fabricante e Fornecedor"));
    escolhe(t->CBXFuncionario3, u("ANA"));
    EXPECT_FALSE(imprimeLista(t, u("nada.png")));
    EXPECT_EQ(mensagens().ultimo(), u("Selecione um Fabricante!"));
    escolhe(t->CBXProduto3, u("FAB SETE"));
    m = imprimeLista(t, u("nada.png"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->textosDe(u("QRDBText2")), QStringList{u("FAB SETE")});

    // Deleting the second goal of the list leaves the list on the goal after it.
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 3);
    t->DBGrid->setCurrentIndex(t->ADOQryConsulta->index(1, 1));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->CBXProduto->currentText(), u("FAB SETE"));
    mensagens().responde({true});
    botao(t, "BtnMdExcluir")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), u("Meta excluída com sucesso!"));
    EXPECT_EQ(t->valorAtual(u("Funcionario")).toString(), u("BETO"));
    EXPECT_EQ(t->CBXFuncionario2->currentText(), u("BETO"));
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Meta WHERE cdFabricante = 7")).toInt(), 0);
}

// A goal whose seller and manufacturer left their lists (made inactive) shows its own seller and
// manufacturer, not the lists' first entries, and a change keeps them.
TEST_F(TelaMetas, MetaDeVendedorForaDaListaMostraEGuardaOsSeus)
{
    pessoa(13, u("ZECA"), u("U"), u("N"));
    ins(u("Funcionario"), {{u("cdPessoa"), 13}, {u("cdCargo"), 1}});
    pessoa(9, u("FAB VELHO"), u("F"), u("N"));
    ins(u("Fornecedor"), {{u("cdPessoa"), 9}});
    meta(13, TipoMeta::Fabricante, 9, QDate(2024, 5, 1), 3, u("800"), u("120"));
    TFrmMetas* t = abre();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1);
    t->DBGrid1DblClick();
    processa();
    ASSERT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    EXPECT_EQ(t->CBXFuncionario2->currentText(), u("ZECA"));
    EXPECT_EQ(t->EdtCdFuncinario2->text(), u("13"));
    EXPECT_EQ(t->RGOpcao->ItemIndex(), 1);
    EXPECT_EQ(t->CBXProduto->currentText(), u("FAB VELHO"));
    EXPECT_EQ(t->EdtCdProduto->text(), u("9"));
    EXPECT_EQ(t->RgPeriodoMeta->ItemIndex(), 1);
    EXPECT_EQ(t->Edit1->text(), u("800,00"));
    EXPECT_EQ(t->LblDt1->text(), u("01/01/2024"));
    EXPECT_EQ(t->LblDt2->text(), u("31/03/2024"));
    EXPECT_EQ(t->LblValor->text(), u("120,000"));
    EXPECT_EQ(t->LblDtVenda1->text(), u("01/05/2024"));
    EXPECT_EQ(t->LblDtVenda2->text(), u("31/07/2024"));
    EXPECT_EQ(t->LblObs->text(), u(" Meta não atingida até o momento! ..."));
    EXPECT_FALSE(t->CBXFuncionario2->isEnabled());
    EXPECT_TRUE(t->BtnMdImprimir->isEnabled());
    foto(p, u("metas_dados_mostra.png"));

    botao(t, "BtnMdAlterar")->click();
    processa();
    t->Edit1->setText(u("900"));
    t->Edit1Exit();
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), u("Alteração Ok!"));
    EXPECT_EQ(um(u("SELECT cdFuncionario FROM Meta")).toInt(), 13);
    EXPECT_EQ(um(u("SELECT cdFabricante FROM Meta")).toInt(), 9);
    EXPECT_TRUE(um(u("SELECT cdGrupo FROM Meta")).isNull());
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Meta"))).formata(), u("900,00"));
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlVenda FROM Meta"))).formata(), u("120,00"));
    EXPECT_EQ(data(u("SELECT dtInsercaoMeta FROM Meta")), QDate(2024, 5, 1));
    EXPECT_EQ(data(u("SELECT dtFinalizacaoMeta FROM Meta")), QDate(2024, 7, 31));

    // The one-goal sheet, after its question.
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroDados);
    mensagens().responde({true});
    auto m = imprime(t, u("metas_folha.png"), true);
    ASSERT_TRUE(m);
    EXPECT_TRUE(mensagens().contem(u("Mostrar o gráfico?!")));
    fotoPagina(*m, 0, u("metas_folha_pagina.png"));
    EXPECT_EQ(m->textosDe(u("funcionario")), QStringList{u("ZECA")});
    EXPECT_EQ(m->textosDe(u("QRLblItem")), QStringList{u("Fabricante:")});
    EXPECT_EQ(m->textosDe(u("item")), QStringList{u("FAB VELHO")});
    EXPECT_EQ(m->textosDe(u("valorMeta")), QStringList{u("900,00")});
    EXPECT_EQ(m->textosDe(u("inicio")), QStringList{u("01/05/2024")});

    // Deleting asks first.
    mensagens().responde({true});
    botao(t, "BtnMdExcluir")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), u("Meta excluída com sucesso!"));
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Meta")).toInt(), 0);
}

// The longest seller, group and manufacturer names and amounts of tens of millions print whole in
// the goals list and on the one-goal sheet.
TEST_F(TelaMetas, NomesEValoresMaioresImpressosInteiros)
{
    const QString vendedor = u("MARIA APARECIDA DOS SANTOS OLIVEIRA PERE"); // 40, the column's size
    const QString grupo = u("MATERIAIS DE LIMPEZA");                      // 20
    const QString fabricante = u("INDUSTRIA E COMERCIO DE PRODUTOS ALIMEN"); // 39
    sql(u("UPDATE Pessoa SET nmPessoa = '") + vendedor + u("' WHERE cdPessoa = 10"));
    sql(u("UPDATE Grupo SET nmGrupo = '") + grupo + u("' WHERE cdGrupo = 1"));
    sql(u("UPDATE Pessoa SET nmPessoa = '") + fabricante + u("' WHERE cdPessoa = 7"));
    meta(10, TipoMeta::Grupo, 1, QDate(2024, 5, 1), 1, u("99999999,99"), u("88888888,88"));
    meta(10, TipoMeta::Fabricante, 7, QDate(2024, 5, 1), 1, u("99999999,99"), u("88888888,88"));
    venda({.numero = u("1"), .data = QDate(2024, 5, 10), .produto = 100, .qtd = 1000, .unitario = 77777.77});
    TFrmMetas* t = abre();
    ASSERT_TRUE(t);
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    auto lista = imprimeLista(t, u("metas_lista_longa.png"));
    ASSERT_TRUE(lista);
    fotoPagina(*lista, 0, u("metas_lista_longa_pagina.png"));
    EXPECT_TRUE(lista->textosDe(u("QRDBText1")).join(u(" ")).contains(u("PERE")));
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*lista))
        ADD_FAILURE() << "lista: " << c.descricao().toStdString();

    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 2);
    t->DBGrid1DblClick();
    processa();
    mensagens().responde({true});
    auto folha = imprime(t, u("metas_folha_longa.png"), true);
    ASSERT_TRUE(folha);
    fotoPagina(*folha, 0, u("metas_folha_longa_pagina.png"));
    for (const zv::rel::Corte& c : zv::rel::textosCortados(*folha))
        ADD_FAILURE() << "folha: " << c.descricao().toStdString();
}

// The group or the seller chosen and deleted by another station before "Salvar": the goal is
// refused naming the code and nothing is written.
TEST_F(TelaMetas, GrupoOuVendedorExcluidosEmOutraEstacaoRecusamAMeta)
{
    aceitaOrfaos(); // the other station's bare deletes leave the fixture's products and sales naming them
    const struct {
        const char* caso;
        const char* exclusao;
        const char* codigo;
    } casos[] = {
        {"grupo", "DELETE FROM Grupo WHERE cdGrupo = 1", "1"},
        {"vendedor", "DELETE FROM Pessoa WHERE cdPessoa = 10", "10"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* t = abre();
        ASSERT_NE(t, nullptr);
        novo(t);
        escolhe(t->CBXFuncionario2, u("ANA"));
        escolhe(t->CBXProduto, u("BEBIDAS"));
        t->Edit1->setText(u("500"));
        t->Edit1Exit();
        zv::db::executa(outraEstacao(), u(c.exclusao));
        mensagens().limpa();
        botao(t, "BtnMdSalvar")->click();
        processa();
        const QString recusa = zv::db::mensagemNomeadoExcluido(u("a meta"), u(c.codigo));
        const QStringList textos = mensagens().textos();
        EXPECT_TRUE(std::any_of(textos.cbegin(), textos.cend(), [&](const QString& m) { return m.contains(recusa); }))
            << textos.join(u'|').toStdString();
        EXPECT_FALSE(mensagens().contem(u("Inclusão Ok!")));
        EXPECT_EQ(um(u("SELECT COUNT(*) FROM Meta")).toInt(), 0);
        fecha(u("miMetas"));
        // Back for the next case.
        if (u(c.caso) == u("grupo"))
            sql(u("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS')"));
    }
}

// Without mode "N" there is no new goal.
TEST_F(TelaMetas, NovaSemDireito)
{
    TFrmMetas* t = abre(u("V"));
    ASSERT_TRUE(t);
    novo(t);
    EXPECT_EQ(mensagens().ultimo(), u("Acesso Negado!"));
    EXPECT_TRUE(t->Status == TFrmMdCadastro::Padrao);
    EXPECT_FALSE(t->CBXFuncionario2->isEnabled());
}

// "<<Todos>>" without any seller saves nothing, says nothing and returns to browsing.
TEST_F(TelaMetas, TodosSemVendedoresNaoGravaNada)
{
    sql(u("UPDATE Cargo SET nmCargo = 'Gerente' WHERE cdCargo = 1"));
    TFrmMetas* t = abre();
    ASSERT_TRUE(t);
    novo(t);
    ASSERT_EQ(t->CBXFuncionario2->count(), 1);
    escolhe(t->CBXFuncionario2, u("<<Todos>>"));
    t->RGOpcao->setItemIndex(2);
    t->RGOpcaoClick();
    t->Edit1->setText(u("100"));
    mensagens().limpa();
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Meta")).toInt(), 0);
    EXPECT_TRUE(t->Status == TFrmMdCadastro::Padrao);
    EXPECT_FALSE(t->CBXFuncionario2->isEnabled());
}

// The save's stops; printing needs mode "I".
TEST_F(TelaMetas, ValidacoesEDireitoDeImprimir)
{
    TFrmMetas* t = abre(u("VN"));
    ASSERT_TRUE(t);
    novo(t);
    botao(t, "BtnMdSalvar")->click();
    EXPECT_EQ(mensagens().ultimo(), u("Selecione um funcionário!"));
    escolhe(t->CBXFuncionario2, u("ANA"));
    botao(t, "BtnMdSalvar")->click();
    EXPECT_EQ(mensagens().ultimo(), u("Selecione um item!"));
    t->RGOpcao->setItemIndex(2);
    t->RGOpcaoClick();
    EXPECT_FALSE(t->CBXProduto->isEnabled());
    t->Edit1->clear();
    botao(t, "BtnMdSalvar")->click();
    EXPECT_EQ(mensagens().ultimo(), u("Insira um valor!"));
    EXPECT_EQ(um(u("SELECT COUNT(*) FROM Meta")).toInt(), 0);
    // A general goal of 0,00 is accepted.
    t->Edit1->setText(u("0,00"));
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(mensagens().ultimo(), u("Inclusão Ok!"));
    EXPECT_EQ(um(u("SELECT dsGeral FROM Meta")).toString(), u("GERAL"));

    // Printing needs mode "I".
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCdRelatorio);
    EXPECT_FALSE(imprimeLista(t, u("nada.png")));
    EXPECT_EQ(mensagens().ultimo(), u("Acesso Negado!"));
}

} // namespace
