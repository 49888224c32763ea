// The report screens' filters, one table over the screens: each opens from its menu item, gets
// its filters through the filter kit (options, name-and-code pickers, dates, check boxes) and
// prints through its guarded button; the statement it asks for carries the chosen codes and dates
// as bound values, used by its text.
#include "TestePrincipal.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/store/ConsultaPreparada.h"
#include "frame/store/ObservaConsultas.h"
#include "platform/db/Relogio.h"
#include "platform/report/Visualizador.h"
#include "receipt/RegistroRecebimento.h"
#include "reports/sales/RegistroRelVendas.h"
#include "stock/RegistroEstoque.h"
#include "stock/telas/FrmRequisicao.h"
#include "stock/telas/RelProducao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

using zv::teste::insere;

namespace {

// What the test does on a screen, through the kit.
struct Passo {
    enum class Tipo { Opcao, Codigo, Posicao, Data, Marca } tipo;
    const char* nome;
    QVariant valor; // option index, code, list position, date
};
Passo opcao(const char* nome, int indice) { return {Passo::Tipo::Opcao, nome, indice}; }
Passo codigo(const char* nome, int cd) { return {Passo::Tipo::Codigo, nome, cd}; }
Passo posicao(const char* nome, int indice) { return {Passo::Tipo::Posicao, nome, indice}; }
Passo data(const char* nome, const QDate& d) { return {Passo::Tipo::Data, nome, d}; }
Passo marca(const char* nome) { return {Passo::Tipo::Marca, nome, {}}; }

struct CasoFiltro {
    const char* item;
    int tag;
    const char* modos;
    QList<Passo> passos;
    const char* botao;
    QList<std::pair<QString, QVariant>> esperados; // one statement binds and uses all of them
};

const QDate PrimeiroDia(2024, 3, 1), UltimoDia(2024, 3, 31);

} // namespace

class FiltrosTelas : public TestePrincipal {
protected:
    void SetUp() override
    {
        TestePrincipal::SetUp();
        // Each library registers its screens once per program.
        if (!TemTela(QStringLiteral("MiSaidasS")))
            zv::relvendas::registraTelas();
        if (!TemTela(QStringLiteral("MiFinanceiro")))
            zv::recebimento::registraTelas();
        if (!TemTela(QStringLiteral("PosiodoEstoquedoDia1")))
            zv::estoque::registraTelas();
        zv::db::Relogio::fixaEstacao(QDateTime(UltimoDia, QTime(10, 0)));
        const auto pessoa = [&](int cd, const char* nome, const char* ser) {
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                                    {QStringLiteral("Ser"), QString::fromLatin1(ser)}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
        };
        pessoa(100, "FORNECEDOR A", "F");
        pessoa(200, "FABRICA X", "F");
        pessoa(300, "CLIENTE UM", "C");
        pessoa(400, "JOSE VENDEDOR", "U");
        insere(db(), QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), 100}, {QStringLiteral("dsFlag"), QStringLiteral("N")}});
        insere(db(), QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), 200}, {QStringLiteral("dsFlag"), QStringLiteral("S")}});
        insere(db(), QStringLiteral("Regiao"), {{QStringLiteral("cdRegiao"), 1}, {QStringLiteral("dsRegiao"), QStringLiteral("CENTRO")}});
        insere(db(), QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), 300}, {QStringLiteral("cdRegiao"), 1}});
        pessoa(600, "VISA", "T");
        insere(db(), QStringLiteral("Cargo"), {{QStringLiteral("cdCargo"), 1}, {QStringLiteral("nmCargo"), QStringLiteral("VENDEDOR")}});
        insere(db(), QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), 400}, {QStringLiteral("cdCargo"), 1},
                                                     {QStringLiteral("nmFuncionario"), QStringLiteral("JOSE")}});
        insere(db(), QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), 1}, {QStringLiteral("nmGrupo"), QStringLiteral("BEBIDAS")}});
        // Two sellers of one name, each with its own code.
        insere(db(), QStringLiteral("Cargo"), {{QStringLiteral("cdCargo"), 2}, {QStringLiteral("nmCargo"), QStringLiteral("Vendedor")}});
        for (int cd : {401, 402}) {
            pessoa(cd, "MARIA", "U");
            insere(db(), QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("cdCargo"), 2},
                                                         {QStringLiteral("nmFuncionario"), QStringLiteral("MARIA")}});
        }
        insere(db(), QStringLiteral("Aliquotas"), {{QStringLiteral("dsCodTributacao"), QStringLiteral("00")}, {QStringLiteral("dsFlag"), QStringLiteral("T")},
                                                   {QStringLiteral("vlValor"), 7.0}});
        p->show();
    }

    // Sets the screen's filters as the steps say, through the kit.
    static void aplica(QWidget* t, const QList<Passo>& passos)
    {
        for (const Passo& s : passos) {
            const QString nome = QString::fromLatin1(s.nome);
            switch (s.tipo) {
            case Passo::Tipo::Opcao: {
                auto* g = t->findChild<TGrupoOpcoes*>(nome);
                ASSERT_NE(g, nullptr) << s.nome;
                g->setItemIndex(s.valor.toInt());
                Q_EMIT g->clicado(s.valor.toInt());
                break;
            }
            case Passo::Tipo::Codigo: {
                TListaCodigos* l = TListaCodigos::de(t->findChild<QComboBox*>(nome));
                ASSERT_NE(l, nullptr) << s.nome;
                EXPECT_TRUE(l->escolhe(s.valor.toInt())) << s.nome;
                break;
            }
            case Passo::Tipo::Posicao: {
                TListaCodigos* l = TListaCodigos::de(t->findChild<QComboBox*>(nome));
                ASSERT_NE(l, nullptr) << s.nome;
                EXPECT_TRUE(l->escolhePosicao(s.valor.toInt())) << s.nome;
                break;
            }
            case Passo::Tipo::Data: {
                auto* d = t->findChild<QDateEdit*>(nome);
                ASSERT_NE(d, nullptr) << s.nome;
                d->setDate(s.valor.toDate());
                break;
            }
            case Passo::Tipo::Marca: {
                auto* m = t->findChild<QCheckBox*>(nome);
                ASSERT_NE(m, nullptr) << s.nome;
                m->click();
                break;
            }
            }
        }
    }

    // Runs the case's steps on the screen and clicks its print button, closing every preview;
    // answers the statements the screen prepared meanwhile.
    QList<ConsultaPreparada> filtraEImprime(QWidget* t, const CasoFiltro& c)
    {
        aplica(t, c.passos);
        QList<ConsultaPreparada> vistas;
        const int chave = ObservaConsultas::observa([&](const ConsultaPreparada& q) { vistas << q; });
        QTimer fecha;
        fecha.setInterval(10);
        QObject::connect(&fecha, &QTimer::timeout, [] {
            if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget()))
                v->accept();
        });
        fecha.start();
        TImpressaoGuardada* guarda = TImpressaoGuardada::de(t->findChild<QPushButton*>(QString::fromLatin1(c.botao)));
        EXPECT_NE(guarda, nullptr) << c.item;
        if (guarda) {
            EXPECT_TRUE(guarda->executa()) << c.item << ": " << mensagens().ultimo().toStdString();
        }
        fecha.stop();
        ObservaConsultas::deixaDeObservar(chave);
        return vistas;
    }
};

TEST_F(FiltrosTelas, CadaTelaLigaOsFiltrosEscolhidos)
{
    const auto dia = [](const QDate& d) { return QVariant(d); };
    const CasoFiltro casos[] = {
        // The product curve by customer, supplier and seller.
        {"miABC", 710, "V",
         {opcao("RadioGroup1", 7), codigo("ComboBox1", 300), codigo("cbxFornecedor", 100), codigo("cbxVendedor", 400),
          data("DtInicial", PrimeiroDia), data("DtFinal", UltimoDia)},
         "BtnMdImprimir",
         // Whole days: the statement runs up to the day after the last.
         {{QStringLiteral("CLIENTE"), 300}, {QStringLiteral("FORNECEDOR"), 100}, {QStringLiteral("VENDEDOR"), 400},
          {QStringLiteral("DT_INICIAL"), dia(PrimeiroDia)}, {QStringLiteral("DT_FINAL"), dia(UltimoDia.addDays(1))}}},
        // The grouped curve by customer, manufacturer and seller.
        {"miABC2", 710, "V",
         {opcao("RadioGroup2", 1), codigo("ComboBox1", 300), codigo("cbxFornecedor", 200), codigo("cbxVendedor", 400),
          data("DtInicial", PrimeiroDia), data("DtFinal", UltimoDia)},
         "BtnMdImprimir",
         {{QStringLiteral("CLIENTE"), 300}, {QStringLiteral("FABRICANTE"), 200}, {QStringLiteral("VENDEDOR"), 400}}},
        // The regional rotation of one group in one region.
        {"MiRotRegional", 42, "0", {opcao("RGOpcao", 0), codigo("CbGrupo", 1), codigo("cbRegiao", 1)}, "BtnMdImprimir",
         {{QStringLiteral("CODIGO"), 1}, {QStringLiteral("REGIAO"), 1}}},
        // The customers' monthly purchases of one customer.
        {"MiRotatividadeClientes", 415, "V", {opcao("RGOpcao", 4), codigo("CbxFabricante", 300)}, "BtnMdImprimir",
         {{QStringLiteral("CODIGO"), 300}}},
        // Lost sales of one supplier's products.
        {"MiVendasPerdias", 703, "0", {opcao("RDGTipo", 3), codigo("CBCliente", 100), data("DtInicial", PrimeiroDia), data("dtFinal", UltimoDia)},
         "BitBtn1", {{QStringLiteral("CODIGO"), 100}, {QStringLiteral("DtInicial"), dia(PrimeiroDia)}, {QStringLiteral("DtFinal"), dia(UltimoDia)}}},
        // Sales and goods entries with their financial part, of one supplier.
        {"MiAnalticocomFinanceiro", 42, "0",
         {opcao("RDGSelecao", 1), codigo("CBCliente", 100), data("DTinicial", PrimeiroDia), data("DTfinal", UltimoDia)}, "BitBtn1",
         {{QStringLiteral("CDPESSOA"), 100}, {QStringLiteral("DATAI"), dia(PrimeiroDia)}, {QStringLiteral("DATAF"), dia(UltimoDia.addDays(1))}}},
        {"MiFinanceiro", 41, "0",
         {opcao("RDGSelecao", 1), codigo("CBCliente", 100), data("DTinicial", PrimeiroDia), data("DTfinal", UltimoDia)}, "BitBtn1",
         {{QStringLiteral("CDPESSOA"), 100}, {QStringLiteral("DATAI"), dia(PrimeiroDia)}, {QStringLiteral("DATAF"), dia(UltimoDia.addDays(1))}}},
        // The best sellers of one manufacturer, supplier, group and region.
        {"Produtosmaisvendidos1", 859, "V",
         {codigo("CbxFabricante", 200), codigo("cbxFornecedor", 100), codigo("cbxGrupo", 1), codigo("cbxRota", 1),
          data("DtInicial", PrimeiroDia), data("dtFinal", UltimoDia)},
         "btnImprimir",
         {{QStringLiteral("CDFABRICANTE"), 200}, {QStringLiteral("CDFORNECEDOR"), 100}, {QStringLiteral("CDGRUPO"), 1},
          {QStringLiteral("CDREGIAO"), 1}, {QStringLiteral("DATAINI"), dia(PrimeiroDia)}}},
        // The stock against its minimum and maximum, and the day's stock position, of one
        // supplier's products of one group.
        {"ComparativodoEstoqueXMnimoMximo1", 640, "V",
         {codigo("cbxFornecedor", 100), codigo("cbxFabricante", 200), codigo("cbxGrupo", 1)}, "BtnImprimir",
         {{QStringLiteral("codigoFornecedor"), 100}, {QStringLiteral("codigoFabricante"), 200}, {QStringLiteral("codigoGrupo"), 1}}},
        {"PosiodoEstoquedoDia1", 840, "V", {codigo("cbxFornecedor", 100), codigo("cbxGrupo", 1)}, "btnImprimir",
         {{QStringLiteral("codigoFornecedor"), 100}, {QStringLiteral("codigoGrupo"), 1}, {QStringLiteral("data"), dia(UltimoDia)}}},
        // The margins of one supplier's products of one group.
        {"MiMargemTeoricaMargemReal", 710, "V", {codigo("cbxFornecedor", 100), codigo("cbxGrupo", 1)}, "btnImprimir",
         {{QStringLiteral("codigoFornecedor"), 100}, {QStringLiteral("codigoGrupo"), 1}}},
        // Card sales of one card administrator and one seller.
        {"miResumoVendas", 828, "V",
         {codigo("CBnmProduto", 600), codigo("cbxVendedor", 400), data("DTinicial", PrimeiroDia), data("DTfinal", UltimoDia)}, "BitBtn1",
         {{QStringLiteral("CARTAO"), 600}, {QStringLiteral("VENDEDOR"), 400}, {QStringLiteral("dtInicial"), dia(PrimeiroDia)}}},
        // The customers of one route and one seller ("TODAS" and "TODOS" first in their lists).
        {"miClientePorRota", 11, "I", {codigo("cbRota", 1), codigo("cbVendedor", 402)}, "BitBtn1",
         {{QStringLiteral("CODREGIAO"), 1}, {QStringLiteral("CODVENDEDOR"), 402}}},
        // The synthetic outgoings of one tax rate (the first listed, "00 | 7.00"), with the
        // Pis/Cofins CST of a list that offers "<<Todos>>" first.
        {"MiSaidasS", 42, "0", {marca("ChkBxPisCofins"), codigo("CBxCstPisCofins", 5), posicao("CbxTributacao", 0)}, "BitBtn1",
         {{QStringLiteral("CODTRIBUTACAO"), QStringLiteral("00")}, {QStringLiteral("Pis"), QStringLiteral("05")}}},
        // The credits of each of two sellers of one name: the chosen entry's own code, whichever
        // of the two the list shows first.
        {"MiConsCredito", 522, "V", {codigo("CbxVendedor", 401)}, "BitBtn1", {{QStringLiteral("CODIGO"), 401}}},
        {"MiConsCredito", 522, "V", {codigo("CbxVendedor", 402)}, "BitBtn1", {{QStringLiteral("CODIGO"), 402}}},
    };
    for (const CasoFiltro& c : casos) {
        SCOPED_TRACE(c.item);
        mensagens().limpa();
        permite(c.tag, QString::fromLatin1(c.modos));
        QAction* a = item(QString::fromLatin1(c.item));
        ASSERT_TRUE(a && a->isEnabled());
        a->trigger();
        zv::teste::processa();
        QWidget* t = TelaAberta(QString::fromLatin1(c.item));
        ASSERT_NE(t, nullptr);
        zv::teste::foto(t, QString::fromLatin1(c.item) + QStringLiteral(".png"));
        const QList<ConsultaPreparada> vistas = filtraEImprime(t, c);
        const auto ligaTudo = [&](const ConsultaPreparada& q) {
            for (const auto& [nome, valor] : c.esperados)
                if (!q.usa(nome) || q.valor(nome) != valor)
                    return false;
            return true;
        };
        QStringList vistos; // what each statement bound, for a failure's message
        for (const ConsultaPreparada& q : vistas)
            for (const auto& [nome, valor] : c.esperados)
                vistos << nome + QLatin1Char('=') + (q.usa(nome) ? q.valor(nome).toString() : QStringLiteral("(não usado)"));
        EXPECT_TRUE(std::any_of(vistas.begin(), vistas.end(), ligaTudo)) << vistas.size() << " statements: " << vistos.join(QLatin1Char(' ')).toStdString();
        fecha(QString::fromLatin1(c.item));
    }
}

// A filter the screen cannot print with (a picker whose text names no entry, or no supplier
// chosen) stops the print with the screen's own warning, and the statement is never asked for.
TEST_F(FiltrosTelas, FiltroInvalidoRecusaAImpressao)
{
    const struct {
        const char* item;
        int tag;
        const char* modos;
        QList<Passo> passos;
        const char* combo;
        const char* texto; // typed into the combo; none leaves it as the steps left it
        const char* botao;
        const char* aviso;
    } casos[] = {
        {"miABC", 710, "V", {opcao("RadioGroup1", 1)}, "ComboBox1", "NAO LISTADO", "BtnMdImprimir", "Escolha o grupo"},
        {"miABC", 710, "V", {opcao("RadioGroup1", 8), codigo("ComboBox1", 300)}, "cbxFornecedor", "NAO LISTADO", "BtnMdImprimir",
         "Escolha o fabricante"},
        {"MiAnalticocomFinanceiro", 42, "0", {opcao("RDGSelecao", 1)}, "CBCliente", nullptr, "BitBtn1", "Selecione a pessoa!"},
        {"MiFinanceiro", 41, "0", {opcao("RDGSelecao", 1)}, "CBCliente", nullptr, "BitBtn1", "Selecione a pessoa!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        mensagens().limpa();
        permite(c.tag, QString::fromLatin1(c.modos));
        item(QString::fromLatin1(c.item))->trigger();
        zv::teste::processa();
        QWidget* t = TelaAberta(QString::fromLatin1(c.item));
        ASSERT_NE(t, nullptr);
        aplica(t, c.passos);
        if (c.texto)
            t->findChild<QComboBox*>(QString::fromLatin1(c.combo))->setEditText(QString::fromLatin1(c.texto));
        int vistas = 0;
        const int chave = ObservaConsultas::observa([&](const ConsultaPreparada&) { ++vistas; });
        QTimer fechaPrevia; // a print that was not refused must not wait on its preview
        fechaPrevia.setInterval(10);
        QObject::connect(&fechaPrevia, &QTimer::timeout, [] {
            if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget()))
                v->accept();
        });
        fechaPrevia.start();
        EXPECT_FALSE(TImpressaoGuardada::de(t->findChild<QPushButton*>(QString::fromLatin1(c.botao)))->executa());
        fechaPrevia.stop();
        ObservaConsultas::deixaDeObservar(chave);
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.aviso));
        EXPECT_EQ(QApplication::focusWidget(), t->findChild<QComboBox*>(QString::fromLatin1(c.combo)));
        EXPECT_EQ(vistas, 0);
        fecha(QString::fromLatin1(c.item));
    }
}

// The production reports' product picker: the manufactured products, "<<TODOS>>" last and
// chosen; a code typed beside it chooses its product, and the filter carries that code.
TEST_F(FiltrosTelas, ProdutoDaProducaoPeloCodigo)
{
    insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 50}, {QStringLiteral("nmProduto"), QStringLiteral("RACAO")},
                                             {QStringLiteral("dsTIPO_ITEM"), QStringLiteral("04")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 51}, {QStringLiteral("nmProduto"), QStringLiteral("REVENDA")},
                                             {QStringLiteral("dsTIPO_ITEM"), QStringLiteral("00")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    permite(82, QStringLiteral("I"));
    item(QStringLiteral("miRelIndustrializar"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TfrmRelIndustrializacao*>(TelaAberta(QStringLiteral("miRelIndustrializar")));
    ASSERT_NE(t, nullptr);
    QStringList entradas;
    for (int i = 0; i < t->cbxProduto->count(); ++i)
        entradas << t->cbxProduto->itemText(i);
    EXPECT_EQ(entradas, (QStringList{QStringLiteral("RACAO | 50"), QStringLiteral("<<TODOS>>")}));
    EXPECT_EQ(t->cbxProduto->currentText(), QStringLiteral("<<TODOS>>"));
    EXPECT_EQ(t->filtroGrade().cdProduto, -1);
    t->edtCdProduto->setText(QStringLiteral("50"));
    t->edtCdProdutoEnter();
    EXPECT_EQ(t->cbxProduto->currentText(), QStringLiteral("RACAO | 50"));
    EXPECT_EQ(t->filtroGrade().cdProduto, 50);
    // A code that is no listed product is refused and changes nothing.
    mensagens().limpa();
    t->edtCdProduto->setText(QStringLiteral("51"));
    t->edtCdProdutoEnter();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Produto não encontrado"));
    EXPECT_EQ(t->cbxProduto->currentText(), QStringLiteral("RACAO | 50"));
    EXPECT_NE(TImpressaoGuardada::de(t->BtnImprimir), nullptr);
    fecha(QStringLiteral("miRelIndustrializar"));
}

// The requisitions of one of two sellers of one name: the list keeps each entry's code, so the
// grid shows that seller's requisitions only; " <<TODOS>>" shows them all again.
TEST_F(FiltrosTelas, RequisicoesDoVendedorPelaPosicao)
{
    insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 50}, {QStringLiteral("nmProduto"), QStringLiteral("RACAO")}});
    for (const auto& [nr, vendedor] : {std::pair{1, 401}, std::pair{2, 402}})
        insere(db(), QStringLiteral("Requisicao"), {{QStringLiteral("nrRequisicao"), nr}, {QStringLiteral("cdProduto"), 50},
                                                    {QStringLiteral("dtRequisicao"), QDateTime(UltimoDia, QTime(9, 0))},
                                                    {QStringLiteral("cdVendedor"), vendedor}, {QStringLiteral("cdCLiente"), 300}});
    permite(520, QStringLiteral("V"));
    item(QStringLiteral("mirequisicao"))->trigger();
    zv::teste::processa();
    auto* t = qobject_cast<TFormRequisicao*>(TelaAberta(QStringLiteral("mirequisicao")));
    ASSERT_NE(t, nullptr);
    zv::teste::foto(t, QStringLiteral("mirequisicao.png"));
    EXPECT_EQ(t->CbxVendedor->currentText(), QStringLiteral(" <<TODOS>>"));
    EXPECT_EQ(t->linhas.size(), 2);
    TListaCodigos* vendedores = TListaCodigos::de(t->CbxVendedor);
    ASSERT_NE(vendedores, nullptr);
    for (const auto& [vendedor, requisicao] : {std::pair{401, 1}, std::pair{402, 2}}) {
        ASSERT_TRUE(vendedores->escolhe(vendedor));
        t->CbxVendedorChange();
        ASSERT_EQ(t->linhas.size(), 1) << vendedor;
        EXPECT_EQ(t->linhas[0].Req, requisicao) << vendedor;
    }
    vendedores->escolheTodos();
    t->CbxVendedorChange();
    EXPECT_EQ(t->linhas.size(), 2);
    fecha(QStringLiteral("mirequisicao"));
}
