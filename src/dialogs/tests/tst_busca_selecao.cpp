#include "dialogs/busca/BuscaObjeto.h"
#include "dialogs/busca/FrmBuscaRecibosParcelas.h"
#include "dialogs/busca/DescricoesSelecao.h"
#include "dialogs/busca/FormSelecionaRegistros.h"
#include "platform/core/Erro.h"
#include "frame/forms/FuncoesGrade.h"
#include "Tela.h"
#include "domain/tests/TesteDominio.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace zv::teste;

namespace {

// Branches 71 NORTE (active) and 72 SUL (inactive), customer 73; cost centres of kind "D" 1
// ALUGUEL, 2 ENERGIA, 3 VELHO (inactive), of kind "C" 4 VENDAS; customer types 1 VAREJO,
// 2 "ATACADO|REDE", 3 FUNCIONARIO.
class Selecao : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(71, 'FILIAL NORTE', 'I', 'J', 'S'), (72, 'FILIAL SUL', 'I', 'J', 'N'), "
                           "(73, 'LOJA CLIENTE', 'C', 'F', 'S')"));
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo, dsFlag) VALUES "
                           "(1, 'ALUGUEL', 'D', 'S', 'S'), (2, 'ENERGIA', 'D', 'S', 'S'), (3, 'VELHO', 'D', 'N', 'N'), "
                           "(4, 'VENDAS', 'C', 'S', 'S')"));
        sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES "
                           "(1, 'VAREJO'), (2, 'ATACADO|REDE'), (3, 'FUNCIONARIO')"));
    }

    void TearDown() override
    {
        if (m_dialogo)
            delete m_dialogo.data();
        TesteDominio::TearDown();
    }

    template <class D>
    D* mostra(D* d)
    {
        m_dialogo = d;
        d->show();
        processa();
        return d;
    }

    // Check marks, item 0 first.
    QList<bool> marcas() const
    {
        QList<bool> r;
        for (int i = 0; i < m_dialogo->CheckListBox1->count(); ++i)
            r << m_dialogo->CheckListBox1->marcado(i);
        return r;
    }
    // The item of a record's code (the records come in the order the database answers).
    int item(int codigo) const
    {
        for (int i = 1; i < m_dialogo->CheckListBox1->count(); ++i)
            if (TFormSeleciona::codigoDoItem(m_dialogo->CheckListBox1->item(i)->text()) == codigo)
                return i;
        ADD_FAILURE() << "sem item " << codigo;
        return 0;
    }
    // A user's click on an item's box.
    void marca(int item, bool marcado)
    {
        m_dialogo->CheckListBox1->item(item)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    }

    static TPessoa filial(int codigo)
    {
        TPessoa p;
        p.setcodigo(codigo);
        return p;
    }
    static TCentroCusto centro(int codigo)
    {
        TCentroCusto c;
        c.setcdCentroCusto(codigo);
        return c;
    }
    static TDOMTipoCliente tipo(int codigo)
    {
        TDOMTipoCliente t;
        t.setcodigo(codigo);
        return t;
    }
    template <class L, class F>
    static QList<int> codigos(const std::optional<L>& lista, F codigo)
    {
        QList<int> r;
        for (const auto& e : *lista)
            r << codigo(e);
        return r;
    }

    QPointer<TFormSeleciona> m_dialogo;
};

} // namespace

TEST(SelecaoItens, NomeBrancosBarraECodigoLidoDoUltimoCampo)
{
    const QString item = TFormSeleciona::textoItem({QStringLiteral("ATACADO|REDE"), 2});
    EXPECT_EQ(item, QStringLiteral("ATACADO|REDE") + QString(80, QLatin1Char(' ')) + QStringLiteral("|2"));
    EXPECT_EQ(TFormSeleciona::codigoDoItem(item), 2);
    EXPECT_EQ(TFormSeleciona::codigoDoItem(TFormSeleciona::textoItem({QStringLiteral("NORTE"), 71})), 71);
    EXPECT_FALSE(erroDe([] { TFormSeleciona::codigoDoItem(QStringLiteral("SEM CODIGO|")); }).isEmpty());
}

TEST_F(Selecao, FiliaisMarcadasDeInicioPrimeiroItemEConfirmar)
{
    std::optional<QList<TPessoa>> resultado;
    // Every branch given: all checked, the first item too; only the branches are listed.
    mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::filiais(resultado, QList<TPessoa>{filial(71), filial(72)})));
    EXPECT_EQ(m_dialogo->windowTitle(), QStringLiteral("Selecione as Filiais"));
    ASSERT_EQ(m_dialogo->CheckListBox1->count(), 3);
    EXPECT_EQ(m_dialogo->CheckListBox1->item(0)->text(), QStringLiteral(" Marca/Desm. Todas as filiais"));
    EXPECT_TRUE(m_dialogo->CheckListBox1->item(item(71))->text().startsWith(QStringLiteral("FILIAL NORTE     ")));
    EXPECT_EQ(marcas(), (QList<bool>{true, true, true}));
    zv::teste::foto(m_dialogo, QStringLiteral("FormSelecionaFiliais.png"));
    delete m_dialogo.data();

    // One of them: the first item stays unchecked; a code that is no branch is ignored.
    mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::filiais(resultado, QList<TPessoa>{filial(72), filial(73)})));
    EXPECT_FALSE(m_dialogo->CheckListBox1->marcado(0));
    EXPECT_FALSE(m_dialogo->CheckListBox1->marcado(item(71)));
    EXPECT_TRUE(m_dialogo->CheckListBox1->marcado(item(72)));
    // The first item checks all and unchecks all; another item leaves the first alone.
    marca(0, true);
    EXPECT_EQ(marcas(), (QList<bool>{true, true, true}));
    marca(item(72), false);
    EXPECT_TRUE(m_dialogo->CheckListBox1->marcado(0));
    EXPECT_FALSE(m_dialogo->CheckListBox1->marcado(item(72)));
    marca(0, false);
    EXPECT_EQ(marcas(), (QList<bool>{false, false, false}));
    EXPECT_FALSE(resultado.has_value()); // untouched until a button

    // Nothing checked: none, not an empty list.
    resultado = QList<TPessoa>{};
    clica(m_dialogo->BtnConfirmar);
    EXPECT_FALSE(resultado.has_value());

    // Checked ones: a new list of the branches loaded by code, in list order.
    mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::filiais(resultado, std::nullopt)));
    EXPECT_EQ(marcas(), (QList<bool>{false, false, false}));
    marca(2, true);
    marca(1, true);
    const QList<int> ordem = {TFormSeleciona::codigoDoItem(m_dialogo->CheckListBox1->item(1)->text()),
                              TFormSeleciona::codigoDoItem(m_dialogo->CheckListBox1->item(2)->text())};
    clica(m_dialogo->BtnConfirmar);
    ASSERT_TRUE(resultado.has_value());
    EXPECT_EQ(codigos(resultado, [](const TPessoa& p) { return p.codigo(); }), ordem);
    EXPECT_EQ(resultado->at(ordem.indexOf(72)).nome(), QStringLiteral("FILIAL SUL"));
}

TEST_F(Selecao, SairOuCancelarPorDialogo)
{
    // Branches: "Cancelar" after changing the boxes answers exactly the caller's list (or none).
    std::optional<QList<TPessoa>> filiais;
    mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::filiais(filiais, QList<TPessoa>{filial(72)})));
    EXPECT_EQ(m_dialogo->btnSair->text(), QStringLiteral("Cancelar"));
    marca(0, true);
    clica(m_dialogo->btnSair);
    ASSERT_TRUE(filiais.has_value());
    EXPECT_EQ(codigos(filiais, [](const TPessoa& p) { return p.codigo(); }), QList<int>{72});
    mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::filiais(filiais, std::nullopt)));
    marca(1, true);
    clica(m_dialogo->btnSair);
    EXPECT_FALSE(filiais.has_value());

    // Customer types: the caller's list, an empty one staying empty (not none).
    std::optional<QList<TDOMTipoCliente>> tipos;
    mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::tiposCliente(tipos, QList<TDOMTipoCliente>{})));
    EXPECT_EQ(m_dialogo->btnSair->text(), QStringLiteral("Cancelar"));
    EXPECT_EQ(marcas(), (QList<bool>{false, false, false, false}));
    marca(1, true);
    clica(m_dialogo->btnSair);
    ASSERT_TRUE(tipos.has_value());
    EXPECT_TRUE(tipos->isEmpty());

    // Cost centres: "Sair" answers none, also with a list given.
    std::optional<QList<TCentroCusto>> centros = QList<TCentroCusto>{centro(1)};
    mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::centroCustos(QStringLiteral("D"), centros, QList<TCentroCusto>{centro(1)})));
    EXPECT_EQ(m_dialogo->btnSair->text(), QStringLiteral("Sair"));
    clica(m_dialogo->btnSair);
    EXPECT_FALSE(centros.has_value());

    // Esc is the leaving button's key: "Sair" answers none, "Cancelar" the caller's list, whatever
    // was ticked meanwhile.
    centros = QList<TCentroCusto>{centro(2)};
    mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::centroCustos(QStringLiteral("D"), centros, std::nullopt)));
    tecla(m_dialogo->CheckListBox1, Qt::Key_Escape);
    processa();
    EXPECT_TRUE(!m_dialogo || !m_dialogo->isVisible());
    EXPECT_FALSE(centros.has_value());
    tipos.reset();
    mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::tiposCliente(tipos, QList<TDOMTipoCliente>{tipo(1), tipo(2)})));
    marca(0, false);
    tecla(m_dialogo->CheckListBox1, Qt::Key_Escape);
    processa();
    EXPECT_TRUE(!m_dialogo || !m_dialogo->isVisible());
    EXPECT_EQ(codigos(tipos, [](const TDOMTipoCliente& t) { return t.codigo(); }), (QList<int>{1, 2}));
}

TEST_F(Selecao, TiposDeClienteUmNomeComBarraConfirma)
{
    std::optional<QList<TDOMTipoCliente>> tipos;
    mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::tiposCliente(tipos, QList<TDOMTipoCliente>{tipo(1), tipo(2), tipo(3), tipo(9)})));
    EXPECT_EQ(m_dialogo->windowTitle(), QStringLiteral("Selecione os Tipos de Cliente"));
    EXPECT_EQ(m_dialogo->CheckListBox1->item(0)->text(), QStringLiteral(" Marca/Desm. Todas Os Tipos Cliente"));
    EXPECT_EQ(marcas(), (QList<bool>{true, true, true, true}));
    zv::teste::foto(m_dialogo, QStringLiteral("FormSelecionaTipoCliente.png"));
    // With every type checked, a new list of all of them by name, "ATACADO|REDE" included.
    clica(m_dialogo->BtnConfirmar);
    ASSERT_TRUE(tipos.has_value());
    EXPECT_EQ(codigos(tipos, [](const TDOMTipoCliente& t) { return t.codigo(); }), (QList<int>{2, 3, 1}));
    EXPECT_EQ(tipos->at(0).tipo(), QStringLiteral("ATACADO|REDE"));
}

TEST_F(Selecao, CentrosDeCustoAtivosTipoERecomeco)
{
    std::optional<QList<TCentroCusto>> centros;
    auto* d = mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::centroCustos(QStringLiteral("D"), centros, QList<TCentroCusto>{centro(2)})));
    EXPECT_EQ(d->CheckListBox1->item(0)->text(), QStringLiteral(" Marca/Desm. Todos os Centros de Custo"));
    EXPECT_TRUE(d->chkAtivos->isChecked());
    ASSERT_EQ(d->CheckListBox1->count(), 3); // ALUGUEL, ENERGIA: the active ones of kind "D"
    EXPECT_EQ(d->codigoDoItem(d->CheckListBox1->item(1)->text()), 1);
    EXPECT_EQ(marcas(), (QList<bool>{false, false, true}));
    zv::teste::foto(d, QStringLiteral("FormSelecionaCentroCustos.png"));

    // Switching the option lists all of the kind again from the opening checks.
    marca(1, true);
    marca(2, false);
    d->chkAtivos->click();
    ASSERT_EQ(d->CheckListBox1->count(), 4);
    EXPECT_EQ(marcas(), (QList<bool>{false, false, true, false}));
    marca(3, true);
    clica(d->BtnConfirmar);
    ASSERT_TRUE(centros.has_value());
    EXPECT_EQ(codigos(centros, [](const TCentroCusto& c) { return c.cdCentroCusto(); }), (QList<int>{2, 3}));
    EXPECT_EQ(centros->at(1).dsCentroCusto(), QStringLiteral("VELHO"));

    // A kind without rows: only the first item; confirming answers none.
    d = mostra(new TFormSelecionaRegistros(nullptr, DescricoesSelecao::centroCustos(QStringLiteral("Z"), centros, std::nullopt)));
    EXPECT_EQ(d->CheckListBox1->count(), 1);
    marca(0, true);
    clica(d->BtnConfirmar);
    EXPECT_FALSE(centros.has_value());
}

TEST_F(Selecao, FachadaDasSelecoes)
{
    // Customer types: "Cancelar" answers the caller's list; "Confirmar" with nothing checked none.
    const std::optional<QList<TDOMTipoCliente>> dados = QList<TDOMTipoCliente>{tipo(3)};
    auto botao = [](const char* nome, std::function<void(TFormSeleciona*)> antes = {}) {
        QTimer::singleShot(0, [nome, antes] {
            auto* d = qobject_cast<TFormSeleciona*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            if (antes)
                antes(d);
            clica(acha<QPushButton>(d, QString::fromLatin1(nome)));
        });
    };
    botao("btnSair");
    const auto cancelado = TBuscaObjeto::GetTipoClienteSelecionados(dados);
    ASSERT_TRUE(cancelado.has_value());
    EXPECT_EQ(codigos(cancelado, [](const TDOMTipoCliente& t) { return t.codigo(); }), QList<int>{3});
    botao("BtnConfirmar", [](TFormSeleciona* d) {
        EXPECT_EQ(d, FormSelecionaTipoCliente.data());
        d->CheckListBox1->item(2)->setCheckState(Qt::Unchecked); // FUNCIONARIO
    });
    EXPECT_FALSE(TBuscaObjeto::GetTipoClienteSelecionados(dados).has_value());

    // Branches: a new list of the checked ones; "Cancelar" the caller's.
    botao("BtnConfirmar", [](TFormSeleciona* d) { d->CheckListBox1->item(0)->setCheckState(Qt::Checked); });
    const auto filiais = TBuscaObjeto::GetFilialSelecionadas({}, std::nullopt);
    ASSERT_TRUE(filiais.has_value());
    QList<int> codigosFiliais = codigos(filiais, [](const TPessoa& p) { return p.codigo(); });
    std::sort(codigosFiliais.begin(), codigosFiliais.end());
    EXPECT_EQ(codigosFiliais, (QList<int>{71, 72}));
    botao("btnSair");
    EXPECT_FALSE(TBuscaObjeto::GetFilialSelecionadas({}, std::nullopt).has_value());

    // Cost centres: "Sair" answers none though a list was given.
    botao("btnSair");
    EXPECT_FALSE(TBuscaObjeto::GetCentroCustoSelecionados(QStringLiteral("C"), QList<TCentroCusto>{centro(4)}).has_value());
    botao("BtnConfirmar");
    const auto centros = TBuscaObjeto::GetCentroCustoSelecionados(QStringLiteral("C"), QList<TCentroCusto>{centro(4)});
    ASSERT_TRUE(centros.has_value());
    EXPECT_EQ(centros->at(0).dsCentroCusto(), QStringLiteral("VENDAS"));
}

namespace {

// Customer 30 owes installment "500/1" of launch L100 (due 10/04/2026), paid by receipt 1 (which
// also paid "600/1" of L200) and receipt 2 (which paid only it). Receipt 3 of another person and
// receipt 4 (item "500/2") do not count. Installment "700/P" (due 05/05/2026): receipt 5 paid
// "700/1" of that due date and "800/1", receipt 6 paid "700/2" of another due date. Card
// administrator 40 (in Cartao): receipt 7 of customer 30 paid "900/1" of launch L300, whose
// row names 40 as its administrator.
class RecibosParcelas : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES "
                           "(30, 'ANA', 'C', 'S'), (31, 'BETO', 'C', 'S'), (40, 'CARTAO X', 'T', 'S')"));
        sql(QStringLiteral("INSERT INTO Cartao (cdPessoa, nrTaxa) VALUES (40, 2.5)"));
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdConvenio) VALUES "
                           "('L300', 30, 'C', 40), ('L300', 31, 'D', 40)"));
        const struct {
            int recibo;
            int pessoa;
            QDate emissao;
            const char* valor;
        } recibos[] = {{1, 30, QDate(2026, 3, 1), "150.00"}, {2, 30, QDate(2026, 3, 10), "30.00"},
                       {3, 31, QDate(2026, 3, 2), "5.00"},   {4, 30, QDate(2026, 3, 3), "9.00"},
                       {5, 30, QDate(2026, 3, 4), "70.00"},  {6, 30, QDate(2026, 3, 5), "10.00"},
                       {7, 30, QDate(2026, 3, 6), "12.34"}};
        for (const auto& r : recibos)
            insere("Recibo", {{"nrRecibo", r.recibo}, {"cdPessoa", r.pessoa}, {"dtEmissao", r.emissao},
                              {"vlValor", QString::fromLatin1(r.valor)}});
        const struct {
            int recibo;
            const char* lancamento;
            const char* documento;
            const char* pago;
            QDate vencimento;
        } itens[] = {{1, "L100", "500/1", "100.00", QDate(2026, 4, 10)}, {1, "L200", "600/1", "50.00", QDate(2026, 4, 20)},
                     {2, "L100", "500/1", "30.00", QDate(2026, 4, 10)},  {3, "L100", "500/1", "5.00", QDate(2026, 4, 10)},
                     {4, "L100", "500/2", "9.00", QDate(2026, 5, 10)},   {5, "L500", "700/1", "40.00", QDate(2026, 5, 5)},
                     {5, "L600", "800/1", "30.00", QDate(2026, 5, 5)},   {6, "L500", "700/2", "10.00", QDate(2026, 6, 5)},
                     {7, "L300", "900/1", "12.34", QDate(2026, 7, 1)}};
        for (const auto& i : itens)
            insere("IteRecibo", {{"nrRecibo", i.recibo},
                                 {"dsLancamento", QString::fromLatin1(i.lancamento)},
                                 {"dsDocumento", QString::fromLatin1(i.documento)},
                                 {"vlPagamento", QString::fromLatin1(i.pago)},
                                 {"dtVencimento_Doc", i.vencimento}});
    }
    void TearDown() override
    {
        if (m_janela)
            delete m_janela.data();
        TesteDominio::TearDown();
    }

    TformBuscaRecibosParcelas* abre(const char* lancamento, const char* documento, const char* pessoa, const char* vencimento)
    {
        if (m_janela)
            delete m_janela.data();
        m_janela = new TformBuscaRecibosParcelas(nullptr, QString::fromLatin1(vencimento), QStringLiteral("C"),
                                                 QString::fromLatin1(documento), QString::fromLatin1(pessoa),
                                                 QStringLiteral("130,00"), QString::fromLatin1(lancamento));
        m_janela->mostra();
        processa();
        return m_janela;
    }
    // The rows of a list, each as its cells' texts joined by " ".
    static QStringList linhas(const QSqlQueryModel* m)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < m->columnCount(); ++j)
                c << m->index(i, j).data().toString();
            r << c.join(QLatin1Char(' '));
        }
        return r;
    }

    QPointer<TformBuscaRecibosParcelas> m_janela;
};

} // namespace

TEST_F(RecibosParcelas, ParcelaPagaPorDoisRecibos)
{
    auto* j = abre("L100", "500/1", "30", "10/04/2026 00:00:00");
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Lista de Recibos e Parcelas Relacionadas"));
    EXPECT_EQ(j->EdtLancamento->text(), QStringLiteral("L100"));
    EXPECT_EQ(j->EdtDocumento->text(), QStringLiteral("500/1"));
    EXPECT_EQ(j->EdtAmortizacao->text(), QStringLiteral("130,00"));
    QStringList recibos = linhas(j->AdoQryConsulta);
    recibos.sort();
    EXPECT_EQ(recibos, (QStringList{QStringLiteral("1 100,00 01/03/2026"), QStringLiteral("2 30,00 10/03/2026")}));
    // The first row's receipt is shown.
    const int primeiro = j->AdoQryConsulta->index(0, 0).data().toInt();
    EXPECT_EQ(j->EdtRecibo->text(), QString::number(primeiro));
    EXPECT_EQ(j->EdtValorRecibo->text(), primeiro == 1 ? QStringLiteral("150,00") : QStringLiteral("30,00"));
    EXPECT_TRUE(mensagens().textos().isEmpty());
    zv::teste::foto(j, QStringLiteral("formBuscaRecibosParcelas.png"));

    // A double click on receipt 1: the other installment it paid, on the second page.
    const int linha1 = primeiro == 1 ? 0 : 1;
    Q_EMIT j->DBGrid1->clicked(j->AdoQryConsulta->index(linha1, 0));
    j->DBGrid1->setCurrentIndex(j->AdoQryConsulta->index(linha1, 0));
    Q_EMIT j->DBGrid1->doubleClicked(j->AdoQryConsulta->index(linha1, 0));
    EXPECT_EQ(j->PageControl1->currentIndex(), 1);
    EXPECT_EQ(j->EdtValorRecibo->text(), QStringLiteral("150,00"));
    EXPECT_EQ(linhas(j->ADOQryParcelas), QStringList{QStringLiteral("L200 600/1 50,00 01/03/2026")});
    zv::teste::foto(j, QStringLiteral("formBuscaRecibosParcelasParcelas.png"));

    // Receipt 2 paid only this one: an empty page.
    j->PageControl1->setCurrentIndex(0);
    j->DBGrid1->setCurrentIndex(j->AdoQryConsulta->index(1 - linha1, 0));
    j->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(j->ADOQryParcelas->rowCount(), 0);
}

TEST_F(RecibosParcelas, DocumentoPCartaoENaoEncontrado)
{
    // "700/P": the items "700/…" of its due date; their other installments leave the family out.
    auto* j = abre("L500", "700/P", "30", "05/05/2026");
    EXPECT_EQ(linhas(j->AdoQryConsulta), QStringList{QStringLiteral("5 40,00 04/03/2026")});
    j->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(linhas(j->ADOQryParcelas), QStringList{QStringLiteral("L600 800/1 30,00 04/03/2026")});

    // A card administrator finds the receipt written for the launch's customer.
    j = abre("L300", "900/1", "40", "01/07/2026");
    EXPECT_EQ(linhas(j->AdoQryConsulta), QStringList{QStringLiteral("7 12,34 06/03/2026")});
    EXPECT_EQ(j->EdtValorRecibo->text(), QStringLiteral("12,34"));
    // Anyone else does not.
    j = abre("L300", "900/1", "31", "01/07/2026");
    EXPECT_EQ(j->AdoQryConsulta->rowCount(), 0);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Recibo não encontrado")});
    EXPECT_TRUE(j->EdtRecibo->text().isEmpty());

    // An unreadable due date is an error.
    EXPECT_FALSE(erroDe([&] { abre("L100", "500/1", "30", "2026-04-10"); }).isEmpty());
}

TEST_F(RecibosParcelas, FachadaAbreUmaJanelaPorChamada)
{
    // The main window's area hosts the windows.
    QMdiArea area;
    TTelaMdi::defineAreaPrincipal(&area);
    area.show();
    TBuscaObjeto::BuscaRecibosParcelas(nullptr, QStringLiteral("L100"), QStringLiteral("130,00"), QStringLiteral("30"),
                                       QStringLiteral("500/1"), QStringLiteral("C"), QStringLiteral("10/04/2026"));
    QPointer<TformBuscaRecibosParcelas> primeira = formBuscaRecibosParcelas;
    ASSERT_FALSE(primeira.isNull());
    EXPECT_TRUE(primeira->isVisible());
    ASSERT_NE(primeira->janelaMdi(), nullptr);
    EXPECT_EQ(primeira->janelaMdi()->mdiArea(), &area);
    TBuscaObjeto::BuscaRecibosParcelas(nullptr, QStringLiteral("L100"), QStringLiteral("130,00"), QStringLiteral("30"),
                                       QStringLiteral("500/1"), QStringLiteral("C"), QStringLiteral("10/04/2026"));
    ASSERT_FALSE(formBuscaRecibosParcelas.isNull());
    EXPECT_NE(formBuscaRecibosParcelas.data(), primeira.data());
    EXPECT_EQ(formBuscaRecibosParcelas->AdoQryConsulta->rowCount(), 2);
    EXPECT_EQ(area.subWindowList().size(), 2);
    // Closing frees it.
    primeira->fecha();
    processa();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(primeira.isNull());
    EXPECT_EQ(area.subWindowList().size(), 1);
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(formBuscaRecibosParcelas.isNull());
    TTelaMdi::defineAreaPrincipal(nullptr);
}
