#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// A customer quote as the quote screen keeps it: Orcamento marked dsFlag "C" and dsImpresso "O",
// its lines in IteOrcamento and its observation in MemoOrcamento.
struct TOrcamentoCliente {
    struct Linha {
        int cdProduto = 0;
        double qtd = 0;
        double preco = 0;
    };
    int numero = 0;
    int cdResponsavel = 0;
    int cdCliente = 1;        // 1: no listed customer
    QDate previsao;           // delivery forecast, stored in dtEmissao
    double desconto = 0;      // percentage of the whole quote
    QString chave;            // the customer's own key; empty when none
    QString observacao;
    zv::Currency valorLiquido; // the net total after the discount
    bool emUso = false;
    QList<Linha> linhas;
};

// Writes and reads of customer quotes. Every write is one transaction on the main connection
// (joining one the caller has open), values bound.
class TDAOOrcamentoCliente {
public:
    enum class Reserva { Reservado, EmUso, NaoEncontrado };

    // Takes the next number of Sequencial.nrPedidos, writes header, note, lines and the event,
    // and commits; the number is written back into `o`.
    static void insere(TOrcamentoCliente& o, int cdUsuario);
    // Rewrites a stored quote whole (header with its net total, note and lines) with its event and
    // releases its in-use mark, all in one transaction. Throws zv::Erro when the number is no
    // longer a quote; nothing is written then.
    // With `lido` (the quote as the screen loaded it, holding its in-use mark) the stored quote is
    // read under its lock first: one deleted meanwhile, whose mark another station took back, or whose
    // header, note or lines differ from `lido` is refused with zv::db::CopiaVencida naming it, nothing
    // written (one no longer a quote, as above).
    static void altera(const TOrcamentoCliente& o, int cdUsuario, const std::optional<TOrcamentoCliente>& lido = std::nullopt);
    // The quote as a sentence names it: "o orçamento 12".
    static QString nome(int numero);
    // Deletes header, lines and note in one transaction; throws zv::Erro when the number is not a
    // quote.
    static void exclui(int numero);

    // The in-use mark, set by one conditional write so two workstations never both hold it.
    static Reserva reserva(int numero);
    static void libera(int numero);

    // The quote with its lines and note; none when the number is not a quote.
    static std::optional<TOrcamentoCliente> le(int numero);
    // The number of the quote (not sold) under a customer key; none when there is none.
    static std::optional<int> numeroPorChave(const QString& chave);
    // Whether an open pre-sale carries the key.
    static bool chaveEmPrevendaAberta(const QString& chave);
};
