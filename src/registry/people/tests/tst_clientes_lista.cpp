#include "TesteClientes.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QSqlQueryModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

using namespace zv::teste;
using zv::cadastros::CampoFiltroCliente;
using zv::cadastros::FiltroClientes;

namespace {

// Four customers that the filters tell apart: a natural person with three phones and an accented
// nickname, an inactive wholesale customer with a restriction, a company whose contact is
// "d'avila", and a company with "%" in its name.
class ListaClientes : public TesteClientes {
protected:
    void SetUp() override
    {
        TesteClientes::SetUp();
        cliente(1, QStringLiteral("Maria da Silva"), QStringLiteral("F"), 12, QStringLiteral("SAO PAULO"), QStringLiteral("SP"));
        fisica(1, QStringLiteral("11144477735"), QStringLiteral("D'Ávila"), QDate(1980, 1, 15));
        telefone(1, 1, QStringLiteral("1111-1111"), QStringLiteral("10"), QStringLiteral("Casa"));
        telefone(2, 1, QStringLiteral("2222-2222"));
        telefone(3, 1, QStringLiteral("3333-3333"));
        sql(QStringLiteral("UPDATE Pessoa SET dsEmail = 'maria@exemplo.com.br' WHERE cdPessoa = 1"));

        cliente(2, QStringLiteral("João Souza"), QStringLiteral("F"), 120, QStringLiteral("CAMPINAS"), QStringLiteral("SP"),
                QStringLiteral("N"));
        fisica(2, QStringLiteral("52998224725"), QStringLiteral("Joca"), QDate(1990, 3, 2));
        sql(QStringLiteral("UPDATE Cliente SET dsAtacado = 'S', dsRestricao = 'S', cdCodigo = 2, cdRegiao = 2 WHERE cdPessoa = 2"));
        sql(QStringLiteral("UPDATE Endereco SET dsBairro = 'Jardim Paulista', nmLogradouro = 'Avenida Brasil' WHERE cdPessoa = 2"));

        cliente(3, QStringLiteral("Comércio Ávila Ltda"), QStringLiteral("J"), 1, QStringLiteral("Belo Horizonte"), QStringLiteral("MG"));
        juridica(3, QStringLiteral("11222333000181"), QStringLiteral("Comercio Avila Ltda"), QStringLiteral("d'avila"));
        sql(QStringLiteral("UPDATE Pessoa SET dtCadastro = :d WHERE cdPessoa = 3"), {{"d", QDate(2026, 3, 10)}});

        cliente(4, QStringLiteral("Loja 100% Natural"), QStringLiteral("J"), 12, QStringLiteral("ARARAQUARA"), QStringLiteral("SP"));
        juridica(4, QStringLiteral("04252011000110"), QStringLiteral("Natural Ltda"), QStringLiteral("Rita"));
    }

    QStringList lista(const FiltroClientes& f)
    {
        auto q = zv::cadastros::consultaClientes(f).cria(db());
        q->executa();
        QStringList r;
        while (q->proxima())
            r << q->valor(0).toString();
        return r;
    }
    static FiltroClientes filtro(CampoFiltroCliente campo, const QString& texto = {})
    {
        FiltroClientes f;
        f.campo = int(campo);
        f.texto = texto;
        return f;
    }
};

} // namespace

// Every text filter binds its pattern: case and accents are ignored on both engines, the user's
// own "%" is a wildcard, an apostrophe or a quote is just a character, and the text never becomes
// part of the statement.
TEST_F(ListaClientes, FiltrosDeTextoComparamOPadraoLigadoSemMaiusculasNemAcentos)
{
    using F = CampoFiltroCliente;
    struct Caso {
        F campo;
        const char* texto;
        QStringList esperados; // in order when `ordem`
        bool ordem;
    } casos[] = {
        {F::Nome, "%", {"3", "2", "4", "1"}, true},
        {F::Nome, "JOAO", {"2"}, true},
        {F::Nome, "lo%natural", {"4"}, true},
        {F::Nome, "Loja 100%", {"4"}, true},
        {F::Nome, "x' OR '1'='1", {}, true},
        {F::Apelido, "d'avila", {"1", "3"}, false},
        {F::Apelido, "jo", {"2"}, true},
        {F::Telefone, "%", {"3", "2", "4", "1"}, true},
        {F::Telefone, "2222", {"1"}, true},
        {F::Codigo, "1", {"1"}, true},
        {F::Cpf, "5299", {"2"}, true},
        {F::Cnpj, "112223", {"3"}, true},
        {F::Cidade, "campinas", {"2"}, true},
        {F::Endereco, "aven", {"2"}, true},
        {F::Bairro, "JARDIM", {"2"}, true},
        {F::SiglaEstado, "mg", {"3"}, true},
        {F::Regiao, "nor", {"2"}, true},
        {F::RazaoSocial, "comércio", {"3"}, true},
        {F::Email, "MARIA@", {"1"}, true},
        // The seller code as typed: no "%" is added.
        {F::CodVendedor, "12", {"4", "1"}, true},
        {F::CodVendedor, "12%", {"2", "4", "1"}, true},
        {F::Todos, "ignorado", {"3", "2", "4", "1"}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(zv::cadastros::itensFiltroClientes().value(int(c.campo)).toUtf8()) + " / " + c.texto);
        const FiltroClientes f = filtro(c.campo, QString::fromUtf8(c.texto));
        const ConsultaPreparada q = zv::cadastros::consultaClientes(f);
        if (QString::fromUtf8(c.texto).contains(QLatin1Char('\''))) {
            EXPECT_FALSE(q.sql().contains(QString::fromUtf8(c.texto))) << q.sql().toStdString();
        }
        QStringList obtidos = lista(f);
        QStringList esperados = c.esperados;
        if (!c.ordem) {
            obtidos.sort();
            esperados.sort();
        }
        EXPECT_EQ(obtidos, esperados);
    }
}

TEST_F(ListaClientes, FiltrosDeDataMesEOpcoesDaLista)
{
    using F = CampoFiltroCliente;
    FiltroClientes nascimento = filtro(F::DataNascimento);
    nascimento.inicio = QDate(1980, 1, 1);
    nascimento.fim = QDate(1990, 3, 2); // the last day counts
    EXPECT_EQ(lista(nascimento), (QStringList{"2", "1"}));
    nascimento.fim = QDate(1990, 3, 1);
    EXPECT_EQ(lista(nascimento), (QStringList{"1"}));

    FiltroClientes cadastro = filtro(F::DataCadastro);
    cadastro.inicio = QDate(2026, 3, 5);
    cadastro.fim = QDate(2026, 3, 31);
    EXPECT_EQ(lista(cadastro), (QStringList{"3"}));

    EXPECT_EQ(lista(filtro(F::MesNascimento, QStringLiteral("03"))), (QStringList{"2"}));
    EXPECT_EQ(lista(filtro(F::MesNascimento, QStringLiteral("1"))), (QStringList{"1"}));

    // The extra filters narrow the "Nome" list of everybody.
    struct Caso {
        const char* nome;
        std::function<void(FiltroClientes&)> define;
        QStringList esperados;
    } casos[] = {
        {"físicas", [](FiltroClientes& f) { f.pessoa = 1; }, {"2", "1"}},
        {"jurídicas", [](FiltroClientes& f) { f.pessoa = 2; }, {"3", "4"}},
        {"ativos", [](FiltroClientes& f) { f.situacao = 1; }, {"3", "4", "1"}},
        {"inativos", [](FiltroClientes& f) { f.situacao = 2; }, {"2"}},
        {"atacado", [](FiltroClientes& f) { f.atacado = 1; }, {"2"}},
        {"varejo", [](FiltroClientes& f) { f.atacado = 2; }, {"3", "4", "1"}},
        {"restrição", [](FiltroClientes& f) { f.restricao = true; }, {"2"}},
        {"tipo 2", [](FiltroClientes& f) { f.tipoCliente = 2; }, {"2"}},
        {"físicas ativas", [](FiltroClientes& f) { f.pessoa = 1; f.situacao = 1; }, {"1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroClientes f = filtro(F::Nome, QStringLiteral("%"));
        c.define(f);
        EXPECT_EQ(lista(f), c.esperados);
    }
}

// A clicked column orders every later listing whatever the filter; a name that is not one of the
// list's columns never reaches the statement.
TEST_F(ListaClientes, OrdemPelaColunaClicadaSoAceitaColunasDaLista)
{
    FiltroClientes f = filtro(CampoFiltroCliente::Codigo, QStringLiteral("%"));
    f.ordemClicada = QStringLiteral("Cidade");
    EXPECT_EQ(lista(f), (QStringList{"4", "3", "2", "1"}));
    f.ordemClicada = QStringLiteral("cidade; DELETE FROM Pessoa");
    EXPECT_FALSE(zv::cadastros::consultaClientes(f).sql().contains(QStringLiteral("DELETE")));
    EXPECT_EQ(lista(f), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'C'")).toInt(), 4);
}

// The screen lists through the same statement, which it keeps for the report; the count, the
// grid's columns, the red inactive rows and the title clicks are the screen's.
TEST_F(ListaClientes, TelaListaContaPintaEOrdenaPeloTitulo)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Cadastro de Clientes"));
    EXPECT_EQ(t->CmbConsulta->count(), 19);
    EXPECT_EQ(t->CmbConsulta->currentText(), QStringLiteral("Nome"));
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("%"));
    EXPECT_EQ(codigos(), (QStringList{"3", "2", "4", "1"}));
    EXPECT_EQ(t->LblListados->text(), QStringLiteral("Listados --> 4"));

    // What the grid shows, in order.
    QStringList mostradas;
    QHeaderView* h = t->DBGrid1->horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            mostradas << t->ADOQryConsulta->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
    EXPECT_EQ(mostradas, (QStringList{"Código", "Cliente", "Limite Crédito", "Endereço", "Bairro", "Cidade", "Complemento", "CEP",
                                      "Estado", "Número"}));

    // Typing "d'avila" in the nickname filter lists both matches, without an error.
    t->CmbConsulta->setCurrentIndex(int(CampoFiltroCliente::Apelido));
    Q_EMIT t->CmbConsulta->activated(int(CampoFiltroCliente::Apelido));
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("%"));
    t->edtConsulta->clear();
    digita(t->edtConsulta, QStringLiteral("d'avila"));
    QStringList achados = codigos();
    achados.sort();
    EXPECT_EQ(achados, (QStringList{"1", "3"}));
    EXPECT_EQ(t->consultaClientes().valor(QStringLiteral("texto")).toString(), QStringLiteral("d'avila%"));
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();

    // The inactive customer's text is red, the limit shown with two decimals.
    t->edtConsulta->setText(QStringLiteral("jo"));
    ASSERT_EQ(codigos(), (QStringList{"2"}));
    const int limite = t->ADOQryConsulta->record().indexOf(QStringLiteral("Limite_Crédito"));
    QStyleOptionViewItem op;
    op.text = QStringLiteral("?");
    t->DBGrid1DrawColumnCell(op, t->ADOQryConsulta->index(0, limite));
    EXPECT_EQ(op.palette.color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(op.text, QStringLiteral("150,50"));

    // A title click orders by its column, also after another filter is chosen.
    t->CmbConsulta->setCurrentIndex(int(CampoFiltroCliente::Codigo));
    Q_EMIT t->CmbConsulta->activated(int(CampoFiltroCliente::Codigo));
    t->DBGrid1TitleClick(t->ADOQryConsulta->record().indexOf(QStringLiteral("Cidade")));
    EXPECT_EQ(codigos(), (QStringList{"4", "3", "2", "1"}));
    // The notes cannot order the list.
    t->DBGrid1TitleClick(t->ADOQryConsulta->record().indexOf(QStringLiteral("dsMemo")));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não e possivel ordenar por Campos do Tipo BLOB E MEMO ,favor selecionar outra "
                                                 "coluna com tipo diferente !")));
    foto(t, QStringLiteral("clientes_lista.png"));
}

TEST_F(ListaClientes, FiltrosDePeriodoEMesArrumamAEntrada)
{
    TFrmCdCliente* t = abreClientes();
    ASSERT_NE(t, nullptr);
    const auto escolhe = [t](CampoFiltroCliente c) {
        t->CmbConsulta->setCurrentIndex(int(c));
        Q_EMIT t->CmbConsulta->activated(int(c));
        processa();
    };
    escolhe(CampoFiltroCliente::DataNascimento);
    EXPECT_EQ(t->RgPessoa->ItemIndex(), 1);
    EXPECT_EQ(t->LblTextoFiltro->text(), QStringLiteral("Período de Nascimento"));
    EXPECT_FALSE(t->edtConsulta->isVisible());
    EXPECT_TRUE(t->dtData1->isVisible() && t->dtData2->isVisible() && t->LblA->isVisible());
    t->dtData1->setDate(QDate(1980, 1, 1));
    t->dtData2->setDate(QDate(1995, 1, 1));
    EXPECT_EQ(codigos(), (QStringList{"2", "1"}));

    // The month of birth: an empty box lists January and shows "01"; only digits are taken.
    escolhe(CampoFiltroCliente::MesNascimento);
    EXPECT_EQ(t->LblTextoFiltro->text(), QStringLiteral("Mês de Nascimento"));
    escolhe(CampoFiltroCliente::Nome);
    EXPECT_TRUE(t->edtConsulta->isVisible());
    EXPECT_FALSE(t->dtData1->isVisible());
    escolhe(CampoFiltroCliente::MesNascimento);
    t->edtConsulta->clear();
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("01"));
    EXPECT_EQ(codigos(), (QStringList{"1"}));
    t->edtConsulta->setFocus();
    t->edtConsulta->selectAll();
    digita(t->edtConsulta, QStringLiteral("a3"));
    EXPECT_EQ(t->edtConsulta->text(), QStringLiteral("3"));
    EXPECT_EQ(codigos(), (QStringList{"2"}));

    // "Por Tipo" takes the first type and lists its customers; unticked, every type again.
    escolhe(CampoFiltroCliente::Nome);
    t->ChkBTpcliente->click();
    processa();
    EXPECT_TRUE(t->CBTpCliente->isEnabled());
    EXPECT_EQ(t->CBTpCliente->currentText(), QStringLiteral("Atacado"));
    EXPECT_EQ(codigos(), (QStringList{"2"}));
    t->ChkBTpcliente->click();
    processa();
    EXPECT_FALSE(t->CBTpCliente->isEnabled());
    // Every type again; "Físicas", chosen by the birth filter, still holds.
    EXPECT_EQ(codigos(), (QStringList{"2", "1"}));
}
