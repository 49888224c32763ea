/*
 * Seeds a small school-book world on top of the sales fixture and opens the list screen for the
 * tests. The rows build on one another: schools and grades, persons, products, the list, and then
 * pre-sales with their purchase orders. Helpers inherited from TesteVendas write the base rows,
 * and UPDATE statements add the columns those helpers leave out. Tests then reach the screen
 * through abreLista or abreImpressao, usually after the settings they need have been written.
 */
#pragma once
#include "TesteVendas.h"
#include "frame/session/Configuracao.h"
#include "sales/escolar/FrmCadLista.h"

#include <QDate>
#include <QRadioButton>

// The school-book fixture: "ESCOLA X" (1) with the grade "5º ano" (5) and the list 1 of 2025 with
// six books (products 101–106 of group 19, publisher EDITORA (40), supplier DISTRIBUIDORA (41));
// a notebook (107) of group 7. Students ANA (30, natural person, nickname "Aninha", two phones) and
// BETO COMERCIO (31, company, contact "Beto"). Pre-sales, all of 10/02/2025:
//   500: ANA, sold ("S") into launch "V500" with an unpaid instalment, list 1, sequential 7,
//        "Vinitac", morning; books 101 (2, both arrived on order 900 of 20/02/2025) and 102 (1,
//        none arrived, on order 901 without arrival).
//   501: BETO, sold, paid, no list, sequential 8, no lining; book 103 (1) and notebook 107.
//   400: ANA, sold, sequential 9, book 104.
//   502: ANA, open ("N"), book 105.
class TesteEscolar : public TesteVendas {
protected:
    void SetUp() override
    {
        TesteVendas::SetUp();
        sql(QStringLiteral("INSERT INTO Escola (cdEscola, dsEscola) VALUES (1, 'ESCOLA X'), (2, 'COLEGIO Y')"));
        sql(QStringLiteral("INSERT INTO SerieEscolar (cdSerie, dsSerie) VALUES (5, :s), (6, :t)"),
            {{"s", QString::fromUtf8("5º ano")}, {"t", QString::fromUtf8("6º ano")}});
        pessoa(40, "EDITORA", "F");
        pessoa(41, "DISTRIBUIDORA", "F");
        insere("Fornecedor", {{"cdPessoa", 41}});
        // The state may already be there from the schema, so it is added only when absent; the
        // addresses below name it.
        if (um(QStringLiteral("SELECT COUNT(*) FROM Estado WHERE dsUf = 'SE'")).toInt() == 0)
            insere("Estado", {{"dsUf", QStringLiteral("SE")}, {"nmEstado", QStringLiteral("SERGIPE")}});
        for (int cd : {30, 31, 40, 41})
            insere("Endereco", {{"cdPessoa", cd}, {"cdEndereco", cd}, {"dsUf", QStringLiteral("SE")}, {"dsCidade", QStringLiteral("ARACAJU")}});
        const char* livros[] = {"GRAMATICA 5", "ATLAS ESCOLAR", "MATEMATICA 5", "CIENCIAS 5", "HISTORIA 5", "INGLES 5"};
        // Prices run 10, 20 … 60 for products 101 to 106. produto leaves group and persons unset,
        // so the UPDATE adds them: cdPessoa is the supplier, cdPessoa_1 the publisher.
        for (int i = 0; i < 6; ++i) {
            produto(101 + i, livros[i], 10.0 * (i + 1), 5, "", "UN");
            sql(QStringLiteral("UPDATE Produto SET cdGrupo = 19, cdPessoa = 41, cdPessoa_1 = 40 WHERE cdProduto = :p"), {{"p", 101 + i}});
        }
        produto(107, "CADERNO", 12, 9, "", "UN");
        sql(QStringLiteral("UPDATE Produto SET cdGrupo = 7, cdPessoa = 41, cdPessoa_1 = 40 WHERE cdProduto = 107"));
        insere("ListaEscolar", {{"cdLista", 1}, {"cdEscola", 1}, {"cdSerie", 5}, {"Ano", QDateTime(QDate(2025, 1, 1), QTime(0, 0))}});
        for (int i = 0; i < 6; ++i)
            insere("ItensLista", {{"cdLista", 1}, {"cdObjeto", 101 + i}, {"dsObjeto", QString::fromLatin1(livros[i])}, {"qtd", i == 0 ? 2 : 1}});

        pessoa(30, "ANA");
        insere("P_Fisica", {{"cdPessoa", 30}, {"dsNaturalidade", QStringLiteral("Aninha")}});
        // pessoa does not fill Existir, so it is set afterwards: F to go with the P_Fisica row, J
        // with P_Juridica for person 31.
        sql(QStringLiteral("UPDATE Pessoa SET Existir = 'F' WHERE cdPessoa = 30"));
        insere("Telefone", {{"cdTelefone", 1}, {"cdPessoa", 30}, {"nrDDD", QStringLiteral("79")}, {"nmTelefone", QStringLiteral("32221111")}});
        insere("Telefone", {{"cdTelefone", 2}, {"cdPessoa", 30}, {"nmTelefone", QStringLiteral("999990000")}});
        pessoa(31, "BETO COMERCIO");
        insere("P_Juridica", {{"cdPessoa", 31}, {"nmContato", QStringLiteral("Beto")}});
        sql(QStringLiteral("UPDATE Pessoa SET Existir = 'J' WHERE cdPessoa = 31"));

        escolar(500, 30, "S", 7, {{101, 2, 2}, {102, 1, 0}}, QStringLiteral("1"), QStringLiteral("Vinitac"), 1);
        // The launch number ties pre-sale 500 to the Lancto and Parcela rows that follow. The
        // instalment gets no payment date, which is what leaves it unpaid.
        sql(QStringLiteral("UPDATE Orcamento SET dsLancamento_1 = 'V500' WHERE nrOrcamento = 500"));
        insere("Lancto", {{"dsLancamento", QStringLiteral("V500")}, {"cdPessoa", 30}, {"dsStatus", QStringLiteral("E")}});
        insere("Parcela", {{"dsLancamento", QStringLiteral("V500")}, {"cdPessoa", 30}, {"dsStatus", QStringLiteral("E")},
                           {"dsDocumento", QStringLiteral("V500-1/1")}});
        // Order 900 has an arrival date and 901 has none. The LivroPedido rows repeat the
        // quantities of pre-sale 500, 2 of 2 received for book 101 and 0 of 1 for book 102, so
        // both places must change together.
        insere("PedidoCompra", {{"nrLancto", 900}, {"dtChegada", QDate(2025, 2, 20)}});
        insere("PedidoCompra", {{"nrLancto", 901}});
        insere("LivroPedido", {{"nrLancto", 900}, {"nrOrcamento", 500}, {"cdProduto", 101}, {"solicitado", 2}, {"recebido", 2}});
        insere("LivroPedido", {{"nrLancto", 901}, {"nrOrcamento", 500}, {"cdProduto", 102}, {"solicitado", 1}, {"recebido", 0}});
        escolar(501, 31, "S", 8, {{103, 1, 1}, {107, 1, 0}}, QString(), QString(), 0);
        escolar(400, 30, "S", 9, {{104, 1, 0}}, QString(), QStringLiteral("NF/NE"), 2);
        escolar(502, 30, "N", 0, {{105, 1, 0}}, QString(), QString(), 0);
    }

    struct Livro {
        int produto;
        double qtd;
        double recebido;
    };
    // Zero and empty text stand for absent: sequencial 0, an empty lista and an empty forracao are
    // stored as NULL, as pre-sale 502 shows for all three. The salesman is the logged-in operator
    // 7, and the line price is 10.0 whatever the product costs.
    void escolar(int nr, int cliente, const char* impresso, int sequencial, std::initializer_list<Livro> livros, const QString& lista,
                 const QString& forracao, int turno, const QDate& emissao = QDate(2025, 2, 10))
    {
        insere("Orcamento", {{"nrOrcamento", nr}, {"cdCliente", cliente}, {"cdPessoa", 7}, {"dsImpresso", QString::fromLatin1(impresso)},
                             {"dtEmissao", emissao}, {"nrOrcamentoDia", sequencial ? QVariant(sequencial) : QVariant()},
                             {"cdLista", lista.isEmpty() ? QVariant() : QVariant(lista)},
                             {"tipoForracao", forracao.isEmpty() ? QVariant() : QVariant(forracao)}, {"cdTurno", turno}});
        int i = 0;
        for (const Livro& l : livros)
            insere("IteOrcamento", {{"nrOrcamento", nr}, {"cdIteLcto", ++i}, {"cdProduto", l.produto}, {"nrQtd", l.qtd},
                                    {"RECEBIDO", l.recebido}, {"vlPreco", 10.0}});
    }
    // Both columns are written in one call, so a test interested in one still has to give the
    // other. With the fixture's data, a first number of 500 leaves pre-sale 400 below it, and
    // group 19 covers the books but not notebook 107.
    void configura(int primeira, int grupo)
    {
        zv::configuracao::gravaColunas(db(), {qMakePair(QStringLiteral("nrPrimeiraPrevendaEscolar"), QVariant(primeira)),
                                              qMakePair(QStringLiteral("cdGrupoLivros"), QVariant(grupo))});
    }
    // Goes through the menu item, as a user would, and lets pending events run before looking the
    // screen up. The cast gives null when the screen is of another class, so callers have to test
    // the result.
    TFrmCadLista* abreLista()
    {
        item(QStringLiteral("Lista1"))->trigger();
        zv::teste::processa();
        return qobject_cast<TFrmCadLista*>(TelaAberta(QStringLiteral("Lista1")));
    }
    // The print page, with the period of the fixture's pre-sales.
    TFrmCadLista* abreImpressao(int relatorio)
    {
        TFrmCadLista* t = abreLista();
        if (!t)
            return nullptr;
        // The page is changed first and its events are run, then the report is chosen; the dates
        // go last so that they are what remains set. relatorio must be a valid index of
        // RgTipoRelItens.
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
        zv::teste::processa();
        t->RgTipoRelItens[relatorio]->click();
        t->dtInicial->setDate(QDate(2025, 2, 1));
        t->dtFinal->setDate(QDate(2025, 2, 28));
        return t;
    }
};
