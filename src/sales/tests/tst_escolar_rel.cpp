// The school-book reports: the list's priced quote from the "Orçamento" button, the three reports of
// the print page, and the store settings that say which pre-sales and products are school books.
#include "PreviaRelatorio.h"
#include "TesteEscolar.h"
#include "platform/db/Transacao.h"
#include "sales/escolar/ConsultasLivros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

using namespace zv::teste;
using namespace zv::vendas::escolar;
using zv::db::Transacao;

namespace {

QStringList textosPagina(const zv::rel::ModeloPaginas& m)
{
    QStringList r;
    for (const auto& p : m.paginas)
        for (const auto& i : p.itens)
            if (i.tipo == zv::rel::ItemPagina::Tipo::Texto)
                r << i.texto;
    return r;
}

QString textoDe(const zv::rel::ModeloPaginas& m, const QString& nome)
{
    for (const auto& p : m.paginas)
        for (const auto& i : p.itens)
            if (i.nome == nome)
                return i.texto;
    return {};
}

QList<int> prevendas(const zv::rel::Dados& d)
{
    QList<int> r;
    for (int i = 0; i < d.quantidade(); ++i) {
        const int nr = d.valor(i, QStringLiteral("nrOrcamento")).toInt();
        if (!r.contains(nr))
            r << nr;
    }
    std::sort(r.begin(), r.end());
    return r;
}

FiltrosEscolares fevereiro()
{
    FiltrosEscolares f;
    f.inicio = QDate(2025, 2, 1);
    f.fim = QDate(2025, 2, 28);
    return f;
}

} // namespace

class EscolarRel : public TesteEscolar {};

// "Escola X / 5º ano / 2025" of six books prints its quote at the products' current prices.
TEST_F(EscolarRel, OrcamentoDeListaDoMenu)
{
    TFrmCadLista* t = abreLista();
    ASSERT_NE(t, nullptr);
    t->CbxAnoFiltro->setCurrentText(QStringLiteral("2025"));
    processa();
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 1);
    t->DBGrid1->selectRow(0);
    processa();
    const auto m = previa([&] { t->btnOrcamento->click(); }, QStringLiteral("escolar_orcamento_lista.png"));
    ASSERT_NE(m, nullptr);
    const QStringList textos = textosPagina(*m);
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Orçamento")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ESCOLA X")));
    EXPECT_TRUE(textos.contains(QString::fromUtf8("5º ano")));
    for (const char* livro : {"GRAMATICA 5", "ATLAS ESCOLAR", "MATEMATICA 5", "CIENCIAS 5", "HISTORIA 5", "INGLES 5"})
        EXPECT_TRUE(textos.contains(QString::fromLatin1(livro))) << livro;
    EXPECT_EQ(textoDe(*m, QStringLiteral("QrlListados")), QStringLiteral("6"));
    // 2 × 10,00 + 20,00 + 30,00 + 40,00 + 50,00 + 60,00.
    EXPECT_EQ(textoDe(*m, QStringLiteral("QrlTotal")), QStringLiteral("220,00"));
    EXPECT_TRUE(textos.contains(QStringLiteral("20,00"))); // the first line's total
}

TEST_F(EscolarRel, OrcamentoSemConsultaNaoImprime)
{
    TFrmCadLista* t = abreLista();
    ASSERT_NE(t, nullptr);
    t->CbxAnoFiltro->setCurrentText(QStringLiteral("2030"));
    processa();
    ASSERT_EQ(t->ADOQryConsulta->rowCount(), 0);
    EXPECT_EQ(previa([&] { t->btnOrcamento->click(); }, QStringLiteral("escolar_orcamento_vazio.png")), nullptr);
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// Which pre-sales and books count as school books comes from the store settings (defaults: every
// pre-sale, group 19), in every report and in the panel.
TEST_F(EscolarRel, ConfiguracaoDosLivrosEscolares)
{
    struct Caso {
        int primeira, grupo;
        QList<int> livros, alunos;
    };
    const Caso casos[] = {
        {-1, -1, {400, 500, 501}, {400, 500, 501}}, // never set: the defaults
        {0, 19, {400, 500, 501}, {400, 500, 501}},
        {450, 19, {500, 501}, {500, 501}},
        {0, 7, {501}, {501}}, // only the notebook's pre-sale
    };
    for (const Caso& c : casos) {
        if (c.primeira >= 0)
            configura(c.primeira, c.grupo);
        FiltrosEscolares f = fevereiro();
        EXPECT_EQ(prevendas(livrosSolicitados(db(), f)), c.livros) << c.primeira << "/" << c.grupo;
        EXPECT_EQ(prevendas(alunosComPrevendas(db(), f)), c.alunos) << c.primeira << "/" << c.grupo;
        f.cdCliente = 30;
        const QList<int> ana = prevendas(livrosPainel(db(), f));
        EXPECT_EQ(ana.contains(400), c.primeira < 400 && c.grupo != 7) << c.primeira << "/" << c.grupo;
    }
    const auto cfg = zv::prevenda::LivrosEscolares::le(db());
    EXPECT_EQ(cfg.primeiraPrevenda, 0);
    EXPECT_EQ(cfg.grupoLivros, 7);
}

TEST_F(EscolarRel, FiltrosDoRelatorioDeLivros)
{
    // 501's book arrives: its pre-sale is complete.
    sql(QStringLiteral("UPDATE IteOrcamento SET RECEBIDO = 1 WHERE nrOrcamento = 501 AND cdProduto = 103"));
    struct Caso {
        FiltroLivros filtro;
        QList<int> esperadas;
    };
    const Caso casos[] = {
        {FiltroLivros::Nenhum, {400, 500, 501}},
        {FiltroLivros::Todos, {400, 500, 501}},
        {FiltroLivros::Completos, {501}},
        {FiltroLivros::FaltaChegar, {400, 500}},
        {FiltroLivros::NaoPagas, {502}},
    };
    for (const Caso& c : casos) {
        FiltrosEscolares f = fevereiro();
        f.livros = c.filtro;
        EXPECT_EQ(prevendas(livrosSolicitados(db(), f)), c.esperadas) << int(c.filtro);
    }
    // "Falta Chegar" keeps only the missing line of 500.
    FiltrosEscolares f = fevereiro();
    f.livros = FiltroLivros::FaltaChegar;
    f.prevenda = QStringLiteral("500");
    const auto d = livrosSolicitados(db(), f);
    ASSERT_EQ(d.quantidade(), 1);
    EXPECT_EQ(d.valor(0, QStringLiteral("cdProduto")).toInt(), 102);

    // The whole final day counts for the pre-sales' period; arrivals stop at the final date.
    f = fevereiro();
    f.inicio = f.fim = QDate(2025, 2, 10);
    EXPECT_EQ(prevendas(livrosSolicitados(db(), f)), (QList<int>{400, 500, 501}));
    f.porChegada = true;
    EXPECT_TRUE(livrosSolicitados(db(), f).vazio());
    f.inicio = f.fim = QDate(2025, 2, 20);
    EXPECT_EQ(prevendas(livrosSolicitados(db(), f)), QList<int>{500});

    // Supplier, nickname, purchase order, school and grade.
    struct Filtro {
        std::function<void(FiltrosEscolares&)> poe;
        QList<int> esperadas;
    };
    const Filtro filtros[] = {
        {[](FiltrosEscolares& x) { x.cdFornecedor = 41; }, {400, 500, 501}},
        {[](FiltrosEscolares& x) { x.cdFornecedor = 40; }, {}},
        {[](FiltrosEscolares& x) { x.apelido = QStringLiteral("ninh"); }, {400, 500}},
        {[](FiltrosEscolares& x) { x.apelido = QStringLiteral("bet"); }, {501}},
        {[](FiltrosEscolares& x) { x.pedido = QStringLiteral("901"); }, {500}},
        {[](FiltrosEscolares& x) { x.cdEscola = 1; x.cdSerie = 5; }, {500}},
        {[](FiltrosEscolares& x) { x.cdProduto = 104; }, {400}},
        {[](FiltrosEscolares& x) { x.prevenda = QStringLiteral("abc"); }, {}},
    };
    for (const Filtro& x : filtros) {
        FiltrosEscolares g = fevereiro();
        x.poe(g);
        EXPECT_EQ(prevendas(livrosSolicitados(db(), g)), x.esperadas);
    }
}

TEST_F(EscolarRel, SituacaoDoPagamento)
{
    struct Caso {
        FiltroPagas filtro;
        QList<int> esperadas;
    };
    const Caso casos[] = {
        {FiltroPagas::Nenhum, {400, 500, 501}},
        {FiltroPagas::Todas, {400, 500, 501}},
        {FiltroPagas::Pagas, {400, 501}},
        {FiltroPagas::NaoPagas, {500}},
    };
    for (const Caso& c : casos) {
        FiltrosEscolares f = fevereiro();
        f.pagas = c.filtro;
        EXPECT_EQ(prevendas(alunosComPrevendas(db(), f)), c.esperadas) << int(c.filtro);
    }
    // An agreement, a paid instalment or another status letter leaves the pre-sale paid.
    const char* pagas[] = {"UPDATE Lancto SET cdConvenio = 3", "UPDATE Parcela SET dtPagamento = '2025-03-01'",
                           "UPDATE Lancto SET dsStatus = 'C'"};
    for (const char* comando : pagas) {
        Transacao t(db());
        sql(QString::fromLatin1(comando));
        FiltrosEscolares f = fevereiro();
        f.pagas = FiltroPagas::NaoPagas;
        EXPECT_TRUE(alunosComPrevendas(db(), f).vazio()) << comando;
        t.desfaz();
    }
}

TEST(TelefonesPessoa, FormatoETurno)
{
    EXPECT_EQ(letraTurno(1), QStringLiteral("M"));
    EXPECT_EQ(letraTurno(2), QStringLiteral("T"));
    EXPECT_EQ(letraTurno(3), QStringLiteral("N"));
    EXPECT_EQ(letraTurno(0), QString());
}

TEST_F(EscolarRel, TelefonesDaPessoa)
{
    EXPECT_EQ(telefones(db(), 30), QStringLiteral("(79) 32221111 / 999990000"));
    EXPECT_EQ(telefones(db(), 31), QString());
}

// The print page: the date check, the empty result, the three previews.
TEST_F(EscolarRel, ImprimirDaPaginaDeImpressao)
{
    TFrmCadLista* t = abreImpressao(0);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->RgData->isEnabled());
    EXPECT_FALSE(t->CbxFiltrarRelacaoAlunosPreVenda->isEnabled());
    EXPECT_FALSE(t->CbxSomenteFalta->isVisibleTo(t));
    t->RgDataItens[1]->setChecked(true);
    EXPECT_EQ(t->LblPeriodo->text(), QString::fromUtf8("Período das Chegadas dos Livros"));
    t->RgDataItens[0]->setChecked(true);
    EXPECT_EQ(t->LblPeriodo->text(), QString::fromUtf8("Período das Pré-vendas"));
    // A school chosen fills the grade box.
    ASSERT_EQ(t->CbxSerieFiltro->count(), 0);
    t->CbxEscolaFiltro->setCurrentIndex(0);
    Q_EMIT t->CbxEscolaFiltro->activated(0);
    EXPECT_EQ(t->CbxSerieFiltro->count(), 2);
    EXPECT_TRUE(t->CbxSerieFiltro->currentText().isEmpty());
    t->RgTipoRelItens[0]->click(); // empties the boxes again
    t->dtFinal->setDate(QDate(2025, 1, 1));
    t->BtnMdImprimir->click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Data inicial maior que a data final!"));
    t->dtFinal->setDate(QDate(2025, 2, 28));

    // The books report of ANA: title by the filter, phones, the pre-sales' totals and the count.
    t->CbxFiltrarLivrosSolicitados->setCurrentIndex(2);
    t->EdtCdPessoa->setText(QStringLiteral("30"));
    auto m = previa([&] { t->BtnMdImprimir->click(); }, QStringLiteral("escolar_rel_livros.png"));
    ASSERT_NE(m, nullptr);
    QStringList textos = textosPagina(*m);
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Relatório de Livros solicitados nos pedidos de compras pagos que Faltam Chegar")));
    EXPECT_TRUE(textos.contains(QStringLiteral("(79) 32221111 / 999990000")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ATLAS ESCOLAR")));
    EXPECT_TRUE(textos.contains(QStringLiteral("901")));
    EXPECT_EQ(textoDe(*m, QStringLiteral("QrlListados")), QStringLiteral("2"));
    EXPECT_EQ(textoDe(*m, QStringLiteral("QrlPeriodo")), QStringLiteral("De 01/02/2025 a 28/02/2025"));

    // Without the books only the pre-sales print.
    t->CbxExibirProdutos->setChecked(false);
    m = previa([&] { t->BtnMdImprimir->click(); }, QStringLiteral("escolar_rel_livros_sem.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(textosPagina(*m).contains(QStringLiteral("ATLAS ESCOLAR")));

    t->EdtCdPessoa->setText(QStringLiteral("99"));
    mensagens().limpa();
    EXPECT_EQ(previa([&] { t->BtnMdImprimir->click(); }, QStringLiteral("escolar_rel_nada.png")), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Nenhum dado encontrado de acordo com os filtros!"));

    // The students' report.
    t->RgTipoRelItens[1]->click();
    EXPECT_EQ(t->dtInicial->date(), QDate(2017, 12, 5));
    EXPECT_FALSE(t->RgData->isEnabled());
    EXPECT_TRUE(t->CbxFiltrarRelacaoAlunosPreVenda->isEnabled());
    t->CbxFiltrarRelacaoAlunosPreVenda->setCurrentIndex(2);
    m = previa([&] { t->BtnMdImprimir->click(); }, QStringLiteral("escolar_rel_alunos.png"));
    ASSERT_NE(m, nullptr);
    textos = textosPagina(*m);
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Relação de alunos com Pré-vendas e Pendentes")));
    EXPECT_TRUE(textos.contains(QStringLiteral("PENDENTE")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ESCOLA X")));
    EXPECT_FALSE(textos.contains(QStringLiteral("BETO COMERCIO")));

    // The student's books: a student is needed; two sequential numbers warn first.
    t->RgTipoRelItens[2]->click();
    EXPECT_TRUE(t->SgLivros->isVisibleTo(t));
    t->dtInicial->setDate(QDate(2025, 2, 1));
    mensagens().limpa();
    t->BtnMdImprimir->click();
    EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8("Selecione um aluno ou digite o numero da pré-venda!"));
    t->EdtCdPessoa->setText(QStringLiteral("30"));
    mensagens().limpa();
    m = previa([&] { t->BtnMdImprimir->click(); }, QStringLiteral("escolar_rel_livros_aluno.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Existe mais de uma lista."));
    textos = textosPagina(*m);
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Relação de livros do aluno")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ANA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Aninha")));
    EXPECT_TRUE(textos.contains(QStringLiteral("20/02/2025"))); // the arrived book's date
    EXPECT_EQ(textoDe(*m, QStringLiteral("QrlListadosCompleto")), QStringLiteral("3"));
    EXPECT_EQ(textoDe(*m, QStringLiteral("QrlAtendidos")), QStringLiteral("1"));
    fotoPagina(*m, 0, QStringLiteral("escolar_rel_livros_aluno_pagina.png"));

    // The arrived book also came on a second purchase order of another date: still one line, the
    // counts as before, the latest arrival printed.
    insere("PedidoCompra", {{"nrLancto", 902}, {"dtChegada", QDate(2025, 2, 25)}});
    insere("LivroPedido", {{"nrLancto", 902}, {"nrOrcamento", 500}, {"cdProduto", 101}, {"solicitado", 1}, {"recebido", 1}});
    m = previa([&] { t->BtnMdImprimir->click(); }, QString());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(textoDe(*m, QStringLiteral("QrlListadosCompleto")), QStringLiteral("3"));
    EXPECT_EQ(textoDe(*m, QStringLiteral("QrlAtendidos")), QStringLiteral("1"));
    EXPECT_TRUE(textosPagina(*m).contains(QStringLiteral("25/02/2025")));
}

// A name typed over the chosen customer or supplier of the books report, as the user types it and
// clicks the button: the customer's name (in any case) prints his books; a name of nobody is refused
// and prints nothing (every customer's books were printed under the name typed).
TEST_F(EscolarRel, NomeDigitadoSobreOClienteOuFornecedorDaImpressao)
{
    TFrmCadLista* t = abreImpressao(0);
    ASSERT_NE(t, nullptr);
    t->dtFinal->setDate(QDate(2025, 2, 28));
    t->CbxFiltrarLivrosSolicitados->setCurrentIndex(2);
    struct Caso {
        bool fornecedor; // typed over the supplier, else over the customer
        const char* digitado;
        const char* recusa; // none: ANA's books printed
    };
    for (const Caso& c : {Caso{false, "ANA", nullptr}, Caso{false, "ana", nullptr}, Caso{false, "NINGUEM", "Selecione um cliente da lista!"},
                          Caso{true, "NINGUEM", "Selecione um fornecedor da lista!"}}) {
        SCOPED_TRACE(std::string(c.digitado) + (c.fornecedor ? " (fornecedor)" : ""));
        QComboBox* lista = c.fornecedor ? t->CbxFornecedor : t->CbxPessoa;
        lista->setCurrentIndex(lista->findText(c.fornecedor ? QStringLiteral("DISTRIBUIDORA") : QStringLiteral("BETO COMERCIO")));
        Q_EMIT lista->activated(lista->currentIndex());
        ASSERT_FALSE((c.fornecedor ? t->EdtCdFornecedor : t->EdtCdPessoa)->text().isEmpty());
        // Typed into the active window (the report's window of the case before has gone), so that
        // leaving the box is seen.
        t->window()->activateWindow();
        processa();
        digitaSobre(lista, QString::fromUtf8(c.digitado));
        mensagens().limpa();
        auto m = previa([&] { clicaComMouse(t->BtnMdImprimir); }, {});
        if (c.recusa) {
            EXPECT_EQ(m, nullptr);
            EXPECT_EQ(mensagens().textos(), QStringList{QString::fromUtf8(c.recusa)});
        } else {
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(t->EdtCdPessoa->text(), QStringLiteral("30"));
            EXPECT_TRUE(textosPagina(*m).contains(QStringLiteral("(79) 32221111 / 999990000")));
            EXPECT_FALSE(textosPagina(*m).contains(QStringLiteral("BETO COMERCIO")));
        }
        for (QComboBox* c2 : {t->CbxPessoa, t->CbxFornecedor}) {
            c2->setCurrentIndex(-1);
            c2->setEditText(QString());
        }
        t->EdtCdPessoa->clear();
        t->EdtCdFornecedor->clear();
    }
    // A book's name of nothing is refused as theirs are (every book used to be printed).
    if (t->CbxProdutoFiltro->count() == 0)
        t->btnAtualizarClick();
    t->CbxProdutoFiltro->setCurrentIndex(t->CbxProdutoFiltro->findText(QStringLiteral("CADERNO")));
    ASSERT_FALSE(t->edtcdProdFltro->text().isEmpty());
    t->window()->activateWindow();
    processa();
    digitaSobre(t->CbxProdutoFiltro, QStringLiteral("NENHUM LIVRO"));
    mensagens().limpa();
    EXPECT_EQ(previa([&] { clicaComMouse(t->BtnMdImprimir); }, {}), nullptr);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione um produto da lista!")});
}
