/*
 * Fills a test database with customers, technicians and service calls, then checks the call
 * reports at two levels: the rows the reading functions return and the pages the report forms lay
 * out with monta(). The fixture puts in the shared master rows; a test adds its own calls, sets a
 * filter, and compares call numbers or the texts found under an element's name. The usual period
 * is March 2026, so calls in January, February or April serve as the cases outside it. Geometry
 * checks use the item rectangles of the laid-out page, and several tests also hand a page to
 * fotoPagina with a file name.
 */
#include "makerlink/chamadostecnicos/relatorios/LeituraChamados.h"
#include "makerlink/chamadostecnicos/relatorios/RelChamado.h"
#include "makerlink/chamadostecnicos/relatorios/RelChamadoBramvista.h"
#include "makerlink/chamadostecnicos/relatorios/RelatoriosChamado.h"
#include "platform/db/Consulta.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TesteModulo.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace zv::teste;
using namespace zv::chamadostecnicos;

namespace {

// Five customer types whose names fill their column and whose codes are long, so the joined
// codes run past 30 characters; one customer of each type (101..105, kinds "I", "2", "3", "4" and
// none), technicians 50 and 51.
class RelChamado : public TesteModulo {
protected:
    // Puts in the rows that others refer to first: type and person before the customer that
    // carries both codes, then the address. Pass i makes type 1000001 + i and customer 101 + i, so
    // i = 4 gives type 1000005 and customer 105.
    void SetUp() override
    {
        TesteModulo::SetUp();
        zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'Loja Teste', dsEndereco = 'Rua da Loja, 1'"));
        // The empty last entry is stored as a null dsPublicoPrivado, not as an empty text.
        // Customer 105 is therefore the case of a customer without a kind, which the class filter
        // test expects among the public ones.
        const QStringList classes{QStringLiteral("I"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QString()};
        for (int i = 0; i < 5; ++i) {
            const int tipo = codigoTipo(i);
            insere(db(), QStringLiteral("TpCliente"), {{QStringLiteral("cdCodigo"), tipo}, {QStringLiteral("nmTipo"), nomeTipo(i)}});
            const int cliente = 101 + i;
            pessoa(cliente, QStringLiteral("Cliente %1").arg(i + 1), QStringLiteral("C"));
            insere(db(), QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), cliente}, {QStringLiteral("cdCodigo"), tipo},
                                                     {QStringLiteral("dsPublicoPrivado"), classes.at(i).isEmpty() ? QVariant() : classes.at(i)}});
            insere(db(), QStringLiteral("Endereco"), {{QStringLiteral("cdPessoa"), cliente},
                                                      {QStringLiteral("nmLogradouro"), QStringLiteral("Rua %1").arg(i + 1)},
                                                      {QStringLiteral("nrNumero"), QStringLiteral("10")},
                                                      {QStringLiteral("dsComplemento"), QStringLiteral("Sala 2")},
                                                      {QStringLiteral("dsBairro"), QStringLiteral("Centro")},
                                                      {QStringLiteral("dsCidade"), QStringLiteral("Campinas")}});
        }
        // A technician needs both rows: the name stands in Pessoa and again in Funcionario, so a
        // test that changes it has to update the two tables.
        for (int tecnico : {50, 51}) {
            pessoa(tecnico, QStringLiteral("Técnico %1").arg(tecnico), QStringLiteral("U"));
            insere(db(), QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), tecnico},
                                                         {QStringLiteral("nmFuncionario"), QStringLiteral("Técnico %1").arg(tecnico)}});
        }
    }

    // Seven digits per code: five codes joined by one-character separators take 5 * 7 + 4 = 39
    // characters, which is past the 30 that the tests want to exceed.
    static int codigoTipo(int i) { return 1000001 + i; }
    static QString nomeTipo(int i) { return QStringLiteral("Contrato anual tipo%1").arg(i + 1); } // 20 characters

    // Writes the Pessoa row alone. For a customer the caller must add the Cliente row as well, and
    // an Endereco row where the report needs an address.
    void pessoa(int cd, const QString& nome, const QString& ser, const QString& ativo = QStringLiteral("S"))
    {
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), nome},
                                                {QStringLiteral("Ser"), ser}, {QStringLiteral("dsAtivo"), ativo}});
    }

    // The tests fill this by position, as in {7, 101, date, "A", "G"}, so the order of the fields
    // is part of its use: a field put in the middle would shift the values of the existing calls.
    // What is left out takes the defaults, for example technician 50 and status "A".
    struct Chamado {
        int numero;
        int cliente;
        QDate data;
        QString status = QStringLiteral("A");
        QString tipo = QStringLiteral("C");
        int tecnico = 50;
        // The default is an invalid date, which chamado() stores as null: a call with no arrival
        // recorded.
        QDate chegada = {};
        QString causa = {};
        QString hrMarcada = QStringLiteral("08:00:00");
    };
    // Turns the two "nothing" values into nulls: customer 0 gives a null cdPessoa and an invalid
    // arrival date a null dtChegada. Contact and solution are fixed texts, and departure date and
    // hours are not written, so a test that needs those inserts or updates the row itself.
    void chamado(const Chamado& c)
    {
        insere(db(), QStringLiteral("Chamado"),
               {{QStringLiteral("cdChamado"), c.numero}, {QStringLiteral("cdPessoa"), c.cliente ? QVariant(c.cliente) : QVariant()},
                {QStringLiteral("cdPessoa_1"), c.tecnico}, {QStringLiteral("dtData"), c.data},
                {QStringLiteral("dsStatus"), c.status}, {QStringLiteral("dsTipo"), c.tipo},
                {QStringLiteral("hrmarcada"), c.hrMarcada}, {QStringLiteral("dsContato"), QStringLiteral("Ana")},
                {QStringLiteral("dsCausa"), c.causa}, {QStringLiteral("solucao"), QStringLiteral("Trocado o cabo")},
                {QStringLiteral("dtChegada"), c.chegada.isValid() ? QVariant(c.chegada) : QVariant()}});
    }

    // Sorts the call numbers so that a comparison tells which calls were selected, whatever order
    // the reader returned them in. Tests that care about the order compare page texts or collect
    // the numbers themselves.
    static QList<int> numeros(const QList<LinhaChamado>& linhas)
    {
        QList<int> n;
        for (const LinhaChamado& l : linhas)
            n << l.cdChamado;
        std::sort(n.begin(), n.end());
        return n;
    }

    // Both ends belong to the period: a call dated 31 March counts as inside it, one dated 1 April
    // does not.
    static PeriodoChamados marco() { return {QDate(2026, 3, 1), QDate(2026, 3, 31)}; }
};

// Prints one warranty call on both sheet sizes and on the e-mail register's sheet, comparing paper
// size, margins, joined texts and the visit fee.
TEST_F(RelChamado, FichaNoPapelDaFolhaComTelefonesETaxaDeVisita)
{
    chamado({7, 101, QDate(2026, 3, 10), QStringLiteral("A"), QStringLiteral("G")});
    int cdTelefone = 1;
    for (const char* fone : {"1933334444", "1999998888", "1933335555"})
        insere(db(), QStringLiteral("Telefone"), {{QStringLiteral("cdTelefone"), cdTelefone++}, {QStringLiteral("cdPessoa"), 101},
                                                  {QStringLiteral("nmTelefone"), QString::fromLatin1(fone)}});

    // Here papel is the page size expected for the sheet. With the 10 margin at the bottom, items
    // on the half sheet must end by 149.5 - 10 = 139.5.
    struct Caso {
        FolhaChamado folha;
        bool geraFinanceiro;
        QSizeF papel;
    };
    // The fee is switched on for one sheet and off for the other, so the same pair of checks
    // proves that its texts appear when asked for and stay away when not.
    for (const Caso& caso : {Caso{FolhaChamado::Meia, true, {213.0, 149.5}}, Caso{FolhaChamado::Inteira, false, {213.0, 235.8}}}) {
        SCOPED_TRACE(int(caso.folha));
        TFrmRelChamado rel(db(), {7, caso.folha, caso.geraFinanceiro});
        EXPECT_EQ(rel.tipoImpressao, int(caso.folha));
        const auto m = rel.QRMdRel.monta();
        // Has to be an ASSERT: the loop over the items reads page 0, which would not exist if the
        // layout came out empty.
        ASSERT_EQ(m->quantidadePaginas(), 1);
        EXPECT_DOUBLE_EQ(m->tamanho.width(), caso.papel.width());
        EXPECT_DOUBLE_EQ(m->tamanho.height(), caso.papel.height());
        EXPECT_EQ(rel.QRMdRel.margens, QMarginsF(10, 10, 10, 10));
        // Everything fits the sheet's printable area.
        for (const auto& item : m->paginas.at(0).itens)
            EXPECT_LE(item.ret.bottom(), caso.papel.height() - 10 + 0.01) << item.texto.toStdString();
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTelefone")), QStringList{QStringLiteral("1933334444 * 1999998888 * 1933335555")});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBTipo")), QStringList{QStringLiteral("Garantia")});
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblNmEmpresa")), QStringList{QStringLiteral("Loja Teste")});
        // Street, number and complement are joined with spaces: "Rua 1", "10" and "Sala 2".
        // District and city are not part of this element's text.
        EXPECT_EQ(m->textosDe(QStringLiteral("QRDBEndereco")), QStringList{QStringLiteral("Rua 1 10 Sala 2")});
        const QStringList textos = m->textos();
        // QStringList::contains compares whole entries, so each of these must be the complete text
        // of an item and not a piece of a longer one.
        EXPECT_EQ(textos.contains(QStringLiteral("Visita técnica")), caso.geraFinanceiro);
        EXPECT_EQ(textos.contains(QStringLiteral("R$ 40,00")), caso.geraFinanceiro);
        fotoPagina(*m, 0, QStringLiteral("relchamado-ficha-%1.png").arg(int(caso.folha)));
    }

    // The e-mail register's sheet shows the first telephone only.
    TFrmRelChamadoBramvista email(db(), 7);
    const auto m = email.QRMdRel.monta();
    ASSERT_EQ(m->quantidadePaginas(), 1);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLabel13")), QStringList{QStringLiteral("1933334444")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBTipo")), QStringList{QStringLiteral("Garantia")});
    fotoPagina(*m, 0, QStringLiteral("relchamado-ficha-email.png"));
}

// A request of many lines grows its box with it: every line inside the box, the solution's box
// below it.
TEST_F(RelChamado, FichaComPedidoLongoDentroDaSuaCaixa)
{
    // Sixteen numbered lines, each a long sentence, make the text taller than the box's usual
    // height.
    QStringList linhas;
    for (int i = 0; i < 16; ++i)
        linhas << QStringLiteral("Linha %1 do pedido: a impressora fiscal não liga depois da queda de energia da loja").arg(i + 1);
    // Technician and arrival date are spelled out with their default values just to reach the
    // ninth position's neighbour, the cause, in the positional list.
    chamado({7, 101, QDate(2026, 3, 10), QStringLiteral("A"), QStringLiteral("C"), 50, QDate(), linhas.join(QLatin1Char('\n'))});
    TFrmRelChamado rel(db(), {7, FolhaChamado::Inteira, false});
    const auto m = rel.QRMdRel.monta();
    // At least one page is asked for, not exactly one, since a grown box may push the rest of the
    // sheet on to a further page. The items looked up next must all be on the first.
    ASSERT_GE(m->quantidadePaginas(), 1);
    const zv::rel::ItemPagina* pedido = m->item(0, QStringLiteral("QRDBCausa"));
    const zv::rel::ItemPagina* caixa = m->item(0, QStringLiteral("QRShapeQRDBCausa"));
    const zv::rel::ItemPagina* caixaSolucao = m->item(0, QStringLiteral("QRShapeQRDBSolucao"));
    // item() hands back pointers, so all three are checked before their rectangles are read.
    ASSERT_TRUE(pedido && caixa && caixaSolucao);
    EXPECT_GT(pedido->ret.height(), 40.0); // beyond the box's 30 mm
    // The 1e-9 absorbs floating-point rounding where two edges coincide. Together the checks form
    // a chain: the text ends inside its box, and the solution's box starts no higher than that
    // box's end, so the request cannot run into the solution.
    EXPECT_GE(caixa->ret.bottom() + 1e-9, pedido->ret.bottom());
    EXPECT_LE(caixa->ret.top(), pedido->ret.top());
    EXPECT_GE(caixaSolucao->ret.top() + 1e-9, caixa->ret.bottom());
    fotoPagina(*m, 0, QStringLiteral("relchamado-ficha-pedido-longo.png"));

    // The e-mail register's sheet alike.
    TFrmRelChamadoBramvista email(db(), 7);
    const auto me = email.QRMdRel.monta();
    const zv::rel::ItemPagina* causa = me->item(0, QStringLiteral("QRMemoCausa"));
    const zv::rel::ItemPagina* moldura = me->item(0, QStringLiteral("QRShapeCausa"));
    ASSERT_TRUE(causa && moldura);
    EXPECT_GT(causa->ret.height(), 40.0);
    EXPECT_GE(moldura->ret.bottom() + 1e-9, causa->ret.bottom());
}

// The two calls differ in what matters here: customer 110 has no Endereco row and the print
// function returns false, while customer 102 has one and the preview opens.
TEST_F(RelChamado, FichaDeChamadoSemEnderecoNaoAbrePrevia)
{
    pessoa(110, QStringLiteral("Sem endereço"), QStringLiteral("C"));
    insere(db(), QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), 110}, {QStringLiteral("cdCodigo"), codigoTipo(0)}});
    chamado({8, 110, QDate(2026, 3, 10)});
    chamado({9, 102, QDate(2026, 3, 10)});
    QWidget dono;
    EXPECT_FALSE(imprimeFichaChamado(&dono, db(), {8, FolhaChamado::Meia, true}));
    // The print call runs inside the helper, and its own result is checked there. The helper hands
    // back the preview window, which the test closes itself.
    auto* v = previaSemBloquear([&] { EXPECT_TRUE(imprimeFichaChamado(&dono, db(), {9, FolhaChamado::Meia, true})); },
                                QStringLiteral("relchamado-ficha-previa.png"));
    ASSERT_NE(v, nullptr);
    v->close();
}

// Checks which customers count as not visited in March and which earlier or later call is shown as
// their last visit.
TEST_F(RelChamado, NaoVisitadosContaOUltimoDiaDoPeriodo)
{
    // Dated on the closing day, this call takes customer 101 off the expected list, although it
    // has no arrival date: the call's date decides whether there was a visit in the period.
    chamado({1, 101, QDate(2026, 3, 31), QStringLiteral("C")});                                           // visited on the last day
    // Customer 102 has arrivals on 2 February and 1 April and an open call of 5 April without one.
    // None of the calls is dated in March, so the customer is listed, with 1 April and
    // "Impressora" as the last visit.
    chamado({2, 102, QDate(2026, 4, 1), QStringLiteral("F"), QStringLiteral("C"), 50, QDate(2026, 4, 1), QStringLiteral("Impressora")});
    chamado({3, 102, QDate(2026, 4, 5), QStringLiteral("A"), QStringLiteral("C"), 50, QDate(), QStringLiteral("Ainda aberto")});
    chamado({4, 102, QDate(2026, 2, 2), QStringLiteral("F"), QStringLiteral("C"), 50, QDate(2026, 2, 2), QStringLiteral("Antigo")});
    // Stored with a null customer inside the period. In SQL a NOT IN over a set holding a null is
    // never true, so a query of that form would list nobody; the four customers expected below
    // rule that out.
    chamado({5, 0, QDate(2026, 3, 15)});                                                                   // a call without customer
    // Left out because of dsAtivo "N". The missing address is not the reason, as the sixty
    // customers of the next test have none either and are listed.
    pessoa(120, QStringLiteral("Cliente inativo"), QStringLiteral("C"), QStringLiteral("N"));
    insere(db(), QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), 120}, {QStringLiteral("cdCodigo"), codigoTipo(0)}});

    QList<int> todos;
    for (int i = 0; i < 5; ++i)
        todos << codigoTipo(i);
    const auto linhas = leNaoVisitados(db(), {marco(), todos});
    // Collected in the order returned, so the comparison covers the order of the customers as well
    // as the selection.
    QList<int> clientes;
    for (const auto& l : linhas)
        clientes << l.cdPessoa;
    EXPECT_EQ(clientes, (QList<int>{102, 103, 104, 105}));
    // An EXPECT on the list does not stop the test, so this ASSERT is what protects the reads of
    // linhas.at(0).
    ASSERT_FALSE(linhas.isEmpty());
    // The latest call by arrival date, not the later one never settled.
    EXPECT_TRUE(linhas.at(0).temChamado);
    EXPECT_EQ(linhas.at(0).ultimaVisita, QDate(2026, 4, 1));
    EXPECT_EQ(linhas.at(0).motivo, QStringLiteral("Impressora"));
    EXPECT_FALSE(linhas.at(1).temChamado);
    // With no customer type chosen the result is empty; an empty list of types does not mean every
    // type.
    EXPECT_TRUE(leNaoVisitados(db(), {marco(), {}}).isEmpty());

    TFrmRelChamadoN rel(db(), {marco(), todos});
    const auto m = rel.QRMdRel.monta();
    ASSERT_EQ(m->quantidadePaginas(), 1);
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBCodigo")), (QStringList{"102", "103", "104", "105"}));
    // value(0) gives an empty string when the element is not on the page, so a missing text fails
    // the comparison and does not index past the list.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblUltimaVisita")).value(0), QStringLiteral("01/04/2026"));
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlPeriodo")), QStringList{QStringLiteral("Período: 01/03/2026 à 31/03/2026")});
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRSysData1")).isEmpty());
    fotoPagina(*m, 0, QStringLiteral("relchamado-naovisitados.png"));
}

TEST_F(RelChamado, NaoVisitadosEmVariasPaginasMostramAUltimaVisitaDeCadaCliente)
{
    // Sixty customers of one type, each with two calls before the period; the later one names
    // its customer.
    for (int i = 0; i < 60; ++i) {
        const int cliente = 200 + i;
        pessoa(cliente, QStringLiteral("Freguês %1").arg(cliente), QStringLiteral("C"));
        insere(db(), QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), cliente}, {QStringLiteral("cdCodigo"), codigoTipo(4)}});
        // Call numbers run in pairs: i = 0 takes 1000 and 1001, i = 59 takes 1118 and 1119, so no
        // two calls share one.
        chamado({1000 + 2 * i, cliente, QDate(2026, 1, 5), QStringLiteral("F"), QStringLiteral("C"), 50, QDate(2026, 1, 5),
                 QStringLiteral("Antigo")});
        // The day goes from 1 to 28 and starts again: i = 27 gives 28 February and i = 28 gives 1
        // February. It is a valid date for any i and is later than the 5 January of the first
        // call.
        chamado({1001 + 2 * i, cliente, QDate(2026, 2, 1 + i % 28), QStringLiteral("F"), QStringLiteral("C"), 50,
                 QDate(2026, 2, 1 + i % 28), QStringLiteral("Motivo %1").arg(cliente)});
    }
    TFrmRelChamadoN rel(db(), {marco(), {codigoTipo(4)}});
    const auto m = rel.QRMdRel.monta();
    // The test needs a page break between customers; on a single page it would not show that the
    // last visits still match after one.
    ASSERT_GE(m->quantidadePaginas(), 2);
    const QStringList codigos = m->textosDe(QStringLiteral("QRDBCodigo"));
    const QStringList motivos = m->textosDe(QStringLiteral("QRLblMotivo"));
    ASSERT_EQ(codigos.size(), 61); // the sixty and customer 105 of the fixture
    // The two lists are matched by position, which holds only if a row without a call also yields
    // a motive entry. Customer 105 is that row, and the loop skips it since it has no "Motivo"
    // text to compare.
    ASSERT_EQ(motivos.size(), codigos.size());
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        if (codigos.at(i) != QLatin1String("105")) {
            EXPECT_EQ(motivos.at(i), QStringLiteral("Motivo ") + codigos.at(i)) << i;
        }
    }
}

// Crosses the report's option with its situation filter on three calls in March, then checks the
// heading and the status column of two of the lists.
TEST_F(RelChamado, ListaPorSituacaoEOpcao)
{
    // Leaves the technician at the default 50, so in the period customer 101 has calls 1 and 3
    // while technician 51 has calls 2 and 3.
    chamado({1, 101, QDate(2026, 3, 2), QStringLiteral("A")});
    chamado({2, 102, QDate(2026, 3, 3), QStringLiteral("F"), QStringLiteral("C"), 51});
    chamado({3, 101, QDate(2026, 3, 4), QStringLiteral("C"), QStringLiteral("C"), 51});
    chamado({4, 101, QDate(2026, 4, 1), QStringLiteral("A")}); // outside the period

    struct Caso {
        OpcaoRelChamados opcao;
        SituacaoRelatorio situacao;
        QList<int> esperados;
    };
    const Caso casos[] = {
        {OpcaoRelChamados::Todos, SituacaoRelatorio::Todos, {1, 2, 3}},
        {OpcaoRelChamados::Todos, SituacaoRelatorio::Abertos, {1}},
        {OpcaoRelChamados::Todos, SituacaoRelatorio::Fechados, {2}},
        {OpcaoRelChamados::Cliente, SituacaoRelatorio::Todos, {1, 3}},
        {OpcaoRelChamados::Tecnico, SituacaoRelatorio::Todos, {2, 3}},
        {OpcaoRelChamados::ClienteTecnico, SituacaoRelatorio::Todos, {3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.opcao) * 10 + int(c.situacao));
        FiltroRelChamados f;
        f.opcao = c.opcao;
        f.periodo = marco();
        f.situacao = c.situacao;
        f.cdCliente = 101;
        f.nmCliente = QStringLiteral("Cliente 1");
        f.cdTecnico = 51;
        f.nmTecnico = QStringLiteral("Técnico 51");
        EXPECT_EQ(numeros(leRelChamados(db(), f)), c.esperados);
    }

    FiltroRelChamados f;
    f.periodo = marco();
    TFrmRelConsChamado todos(db(), f);
    const auto m = todos.QRMdRel.monta();
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRLblFiltro")).isEmpty());
    EXPECT_TRUE(m->textosDe(QStringLiteral("QRDBStatus")).contains(QStringLiteral("Cancelado")));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblColuna1")), QStringList{QStringLiteral("Chamado")});
    fotoPagina(*m, 0, QStringLiteral("relchamado-lista-todos.png"));

    f.opcao = OpcaoRelChamados::Tecnico;
    f.cdTecnico = 51;
    f.nmTecnico = QStringLiteral("Técnico 51");
    TFrmRelConsChamado tecnico(db(), f);
    const auto t = tecnico.QRMdRel.monta();
    EXPECT_EQ(t->textosDe(QStringLiteral("QRLblFiltro")), QStringList{QStringLiteral("Técnico ->Técnico 51")});
    EXPECT_EQ(t->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Por Técnico")});
    // In the technician listing the status element is left empty, whereas the full list above
    // prints words such as "Cancelado" for it.
    for (const QString& s : t->textosDe(QStringLiteral("QRDBStatus")))
        EXPECT_TRUE(s.isEmpty());
}

TEST_F(RelChamado, TiposDeClienteLongosChegamTodosACondicao)
{
    // One call for each type makes a lost code visible. Cut at 30 characters, a comma-joined list
    // would keep three codes and six digits of the fourth, and calls 4 and 5 would be missing.
    for (int i = 0; i < 5; ++i)
        chamado({i + 1, 101 + i, QDate(2026, 3, 5 + i)});

    QStringList nomes;
    QList<int> codigos;
    for (int i = 0; i < 5; ++i) {
        nomes << nomeTipo(i);
        codigos << codigoTipo(i);
    }

    FiltroRelChamados f;
    f.opcao = OpcaoRelChamados::TipoClienteVisitados;
    f.periodo = marco();
    f.tiposCliente = codigos;
    // Just the first name goes to the heading: five types are selected, yet the filter label
    // expected below names "Contrato anual tipo1" alone.
    f.primeiroTipo = nomes.first();
    EXPECT_EQ(numeros(leRelChamados(db(), f)), (QList<int>{1, 2, 3, 4, 5}));
    TFrmRelConsChamado rel(db(), f);
    const auto m = rel.QRMdRel.monta();
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblFiltro")), QStringList{QStringLiteral("Tipo de Cliente ->Contrato anual tipo1")});
    fotoPagina(*m, 0, QStringLiteral("relchamado-lista-tipos.png"));

    // No type ticked selects no call and no statement breaks.
    f.tiposCliente.clear();
    EXPECT_TRUE(leRelChamados(db(), f).isEmpty());
    TFrmRelConsChamado vazio(db(), f);
    EXPECT_NO_THROW(vazio.QRMdRel.monta());
}

TEST_F(RelChamado, ListaDoCadastroComEmailPorClasseTipoEHoras)
{
    // One call per customer (kinds "I", "2", "3", "4", none), a remote one and a warranty one.
    const QStringList tipos{QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("C")};
    for (int i = 0; i < 5; ++i)
        chamado({i + 1, 101 + i, QDate(2026, 3, 2 + i), QStringLiteral("A"), tipos.at(i)});
    // Gives hours to call 1 alone. They are stored as full date-times, while the report prints the
    // time part.
    zv::db::executa(db(), QStringLiteral("UPDATE Chamado SET hrChegada = :c, hrSaida = :s WHERE cdChamado = 1"),
            {{"c", QDateTime(QDate(2026, 3, 2), QTime(8, 5))}, {"s", QDateTime(QDate(2026, 3, 2), QTime(10, 30))}});

    struct Caso {
        ClasseCliente classe;
        TipoChamadoFiltro tipo;
        QList<int> esperados;
    };
    // Kind "I" is the private class and the rest are public, the null kind of customer 105
    // included. In SQL a null compared with 'I' by <> is not true, so such a customer has to be
    // allowed for explicitly.
    const Caso casos[] = {
        {ClasseCliente::Todos, TipoChamadoFiltro::Todos, {1, 2, 3, 4, 5}},
        {ClasseCliente::Privado, TipoChamadoFiltro::Todos, {1}},
        {ClasseCliente::Publico, TipoChamadoFiltro::Todos, {2, 3, 4, 5}},
        {ClasseCliente::Todos, TipoChamadoFiltro::Remoto, {3}},
        {ClasseCliente::Todos, TipoChamadoFiltro::Corretivo, {2, 5}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.classe) * 10 + int(c.tipo));
        FiltroListaChamados f;
        f.periodo = marco();
        f.classe = c.classe;
        f.tipo = c.tipo;
        // Not sorted here, unlike with numeros(): the reader itself must return the calls in this
        // order.
        QList<int> n;
        for (const auto& l : leListaChamados(db(), f))
            n << l.cdChamado;
        EXPECT_EQ(n, c.esperados);
    }

    // The situation is not set, and the title expected below shows that the default is the list of
    // open calls.
    FiltroListaChamados f;
    f.periodo = marco();
    f.classe = ClasseCliente::Publico;
    TFrmrelListaChamadoBramvista rel(db(), f);
    const auto m = rel.QRMdRel.monta();
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTituloLista")),
              QStringList{QStringLiteral("Chamados  abertos  público ** Período: 01/03/2026 à 31/03/2026")});
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBPubPri")), (QStringList{"Pub", "Pub", "Pub", "Pub"}));
    // Calls 2 to 5 in turn, with types C, R, G and C, each printed as its short word.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBTipo")), (QStringList{"Corret", "Remoto", "Garant", "Corret"}));
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTotal")), QStringList{QStringLiteral("4")});
    fotoPagina(*m, 0, QStringLiteral("relchamado-lista-email.png"));

    f.classe = ClasseCliente::Privado;
    TFrmrelListaChamadoBramvista privado(db(), f);
    const auto p = privado.QRMdRel.monta();
    // Hours and minutes come without leading zeros: 08:05 is printed as "8:5", while 10:30 looks
    // as usual.
    EXPECT_EQ(p->textosDe(QStringLiteral("QRDBChegada")), QStringList{QStringLiteral("8:5")});
    EXPECT_EQ(p->textosDe(QStringLiteral("QRDBSaida")), QStringList{QStringLiteral("10:30")});
    // The leading space belongs to the text printed for type "P", so the comparison must keep it.
    EXPECT_EQ(p->textosDe(QStringLiteral("QRDBTipo")), QStringList{QStringLiteral(" Prev")});
}

TEST_F(RelChamado, ListagemDoCadastroComEmailPorTecnicoETipo)
{
    chamado({1, 101, QDate(2026, 3, 2), QStringLiteral("A"), QStringLiteral("R"), 50});
    chamado({2, 102, QDate(2026, 3, 3), QStringLiteral("C"), QStringLiteral("C"), 51});
    // Carries the highest number but the earliest date, so ordering by date puts it before call 2
    // and differs from ordering by number.
    chamado({3, 103, QDate(2026, 3, 1), QStringLiteral("F"), QStringLiteral("R"), 51});

    FiltroListagemEmail f;
    f.opcao = OpcaoListagemEmail::Tecnico;
    f.periodo = marco();
    EXPECT_EQ(numeros(leListagemEmail(db(), f)), (QList<int>{1, 2, 3})); // "<<TODOS>>": no code
    f.cdTecnico = 51;
    f.nmTecnico = QStringLiteral("Técnico 51");
    EXPECT_EQ(numeros(leListagemEmail(db(), f)), (QList<int>{2, 3}));
    // Adds to the technician set before: call 1 is remote but belongs to technician 50, call 2 is
    // technician 51's but corrective, and call 3 alone meets both.
    f.tipo = TipoChamadoFiltro::Remoto;
    EXPECT_EQ(numeros(leListagemEmail(db(), f)), (QList<int>{3}));

    f.tipo = TipoChamadoFiltro::Todos;
    TFrmRelConsChamadoBramvista rel(db(), f);
    const auto m = rel.QRMdRel.monta();
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblFiltro")), QStringList{QStringLiteral("Técnico ->  Técnico 51")});
    // By call date; the status stays empty in the technician listing.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBData")), (QStringList{"01/03/2026", "03/03/2026"}));
    // Two empty strings, not an empty list: the element is still laid out for each row, just
    // without text.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBStatus")), (QStringList{"", ""}));
    fotoPagina(*m, 0, QStringLiteral("relchamado-listagem-email.png"));
}

// Every report of the two registers prints names, addresses and the requester of their columns'
// full lengths whole, and two lines of requested service and solution on the half sheet.
TEST_F(RelChamado, ValoresMaisLongosImpressosInteiros)
{
    // Each of the two names is 40 characters long, cut or chosen to reach that length exactly.
    const QString cliente = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA SILV");
    const QString tecnico = QStringLiteral("JOSÉ ROBERTO DE ALMEIDA CAVALCANTI FILHO");
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 101"), {{"n", cliente}});
    // The name is changed in both tables that hold it, so a report prints the long one whichever
    // table it reads.
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 50"), {{"n", tecnico}});
    zv::db::executa(db(), QStringLiteral("UPDATE Funcionario SET nmFuncionario = :n WHERE cdPessoa = 50"), {{"n", tecnico}});
    // The trailing spaces are part of the lengths: 40 characters for street and city, 30 for
    // district, 20 for complement and 15 for the number.
    zv::db::executa(db(),
                    QStringLiteral("UPDATE Endereco SET nmLogradouro = :l, nrNumero = :n, dsComplemento = :c, dsBairro = :b,"
                                   " dsCidade = :d WHERE cdPessoa = 101"),
                    {{"l", QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK ")}, {"n", QStringLiteral("123456789012345")},
                     {"c", QStringLiteral("BLOCO B APARTAMENTO ")}, {"b", QStringLiteral("JARDIM DAS PALMEIRAS DO NORTE ")},
                     {"d", QStringLiteral("SÃO JOSÉ DO RIO PRETO DAS MONTANHAS ALTA")}});
    const QDate dia(2026, 3, 28);
    // Inserted directly because chamado() fixes contact and solution and does not write the
    // departure date or the hours. Request and solution are 44 characters repeated four times, 176
    // each.
    insere(db(), QStringLiteral("Chamado"),
           {{QStringLiteral("cdChamado"), 9999999}, {QStringLiteral("cdPessoa"), 101}, {QStringLiteral("cdPessoa_1"), 50},
            {QStringLiteral("dtData"), dia}, {QStringLiteral("dsStatus"), QStringLiteral("F")}, {QStringLiteral("dsTipo"), QStringLiteral("P")},
            {QStringLiteral("hrmarcada"), QStringLiteral("23:59:59")}, {QStringLiteral("dsContato"), QStringLiteral("MARIA APARECIDA SOUZ")},
            {QStringLiteral("dsCausa"), QStringLiteral("Troca do cabo de rede do servidor principal ").repeated(4)},
            {QStringLiteral("solucao"), QStringLiteral("Trocado o cabo e testado o servidor da loja ").repeated(4)},
            {QStringLiteral("dtChegada"), dia}, {QStringLiteral("dtSaida"), dia},
            {QStringLiteral("hrChegada"), QDateTime(dia, QTime(23, 58, 59))}, {QStringLiteral("hrSaida"), QDateTime(dia, QTime(23, 59, 59))}});

    // Forms of different classes are held through their common base, so a single loop can lay out
    // and check them all. The vector owns them until the test ends.
    std::vector<std::pair<QString, std::unique_ptr<TFrmMdRel>>> relatorios;
    for (FolhaChamado folha : {FolhaChamado::Meia, FolhaChamado::Inteira})
        relatorios.emplace_back(QStringLiteral("ficha %1").arg(int(folha)), std::make_unique<TFrmRelChamado>(db(), FiltroFichaChamado{9999999, folha, true}));
    relatorios.emplace_back(QStringLiteral("ficha com e-mail"), std::make_unique<TFrmRelChamadoBramvista>(db(), 9999999));
    for (OpcaoRelChamados opcao : {OpcaoRelChamados::Cliente, OpcaoRelChamados::Tecnico, OpcaoRelChamados::Todos}) {
        FiltroRelChamados f;
        f.opcao = opcao;
        f.periodo = marco();
        f.cdCliente = 101;
        f.nmCliente = cliente;
        f.cdTecnico = 50;
        f.nmTecnico = tecnico;
        relatorios.emplace_back(QStringLiteral("lista %1").arg(int(opcao)), std::make_unique<TFrmRelConsChamado>(db(), f));
    }
    for (OpcaoListagemEmail opcao : {OpcaoListagemEmail::Cliente, OpcaoListagemEmail::Tecnico}) {
        FiltroListagemEmail f;
        f.opcao = opcao;
        f.periodo = marco();
        relatorios.emplace_back(QStringLiteral("listagem com e-mail %1").arg(int(opcao)), std::make_unique<TFrmRelConsChamadoBramvista>(db(), f));
    }
    FiltroListaChamados lista;
    lista.periodo = marco();
    // The call under test has status "F", so the default list of open calls would not be the one
    // to print it.
    lista.situacao = SituacaoLista::Todos;
    relatorios.emplace_back(QStringLiteral("lista com e-mail"), std::make_unique<TFrmrelListaChamadoBramvista>(db(), lista));

    for (const auto& [nome, rel] : relatorios) {
        SCOPED_TRACE(nome.toStdString());
        const auto m = rel->QRMdRel.monta();
        // A report with no pages has no cut and no overlapping text, so the two checks after this
        // would pass without having looked at anything.
        ASSERT_GT(m->quantidadePaginas(), 0);
        EXPECT_EQ(zv::teste::textosCortados(*m), QStringList());
        EXPECT_EQ(textosSobrepostos(*m), QStringList());
    }
}

} // namespace
