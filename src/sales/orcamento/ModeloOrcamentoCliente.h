#pragma once
#include "domain/prevenda/DAOOrcamentoCliente.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QString>
#include <functional>

namespace zv::vendas::orcamento {

// The customer quote being written on the quote screen, without widgets: its lines, the gross and
// net totals and the discount rules, the save checks and the save, rewrite and delete.
class ModeloOrcamentoCliente {
public:
    enum class Modo { Novo, Alterar };
    struct Linha {
        int cdProduto = 0;
        QString nome;
        double qtd = 0;
        double preco = 0;
    };
    // Asked when a discount exceeds the store's maximum: true when the user may give it.
    using Autoriza = std::function<bool()>;

    explicit ModeloOrcamentoCliente(int casasPreco = 2);

    // Prices and totals are written with this many decimals; 0 or above 5 counts as 2.
    static int casasValidas(int casasPreco);
    int casasPreco() const { return m_casas; }

    Modo modo = Modo::Novo;
    int numero = 0;          // the quote loaded in "Alterar"; 0 in "Incluir Novo"
    int cdResponsavel = 0;
    int cdCliente = 0;       // 0: none chosen
    QDate previsao;
    QString chave, observacao, formaPagamento;

    const QList<Linha>& linhas() const { return m_linhas; }
    // A line with a price of zero or less is not added (false).
    bool incluiLinha(const Linha& l);
    void excluiLinha(int indice);
    void limpa();
    static Currency totalLinha(const Linha& l, int casas);

    Currency totalBruto() const { return m_bruto; }
    Currency totalLiquido() const { return m_liquido; }
    double desconto() const { return m_desconto; }

    // The discount percentage typed; a negative one is 0, one above `maximo` needs `autoriza`
    // and otherwise is refused (0). The net total follows. Answers whether it was kept.
    bool defineDesconto(double percentual, double maximo, const Autoriza& autoriza);
    // The net total typed: the discount follows from it; above the gross total it is the gross
    // total; a discount above `maximo` without `autoriza` puts the gross total back and keeps the
    // discount as it was. Answers whether the typed total was kept.
    bool defineLiquido(Currency liquido, double maximo, const Autoriza& autoriza);

    // The first check the quote fails before its save, as the clerk reads it; empty when none.
    QString verifica() const;

    struct Resultado {
        bool ok = false;
        QString mensagem; // the error to show when not ok
        int numero = 0;
        bool vencida = false; // refused: another station changed or deleted the loaded quote
    };
    // Writes the quote: a new one under the next number, or rewrites the loaded one in one
    // transaction, refused (vencida) when another station changed or deleted it since the load or
    // took its in-use mark back. Never throws.
    Resultado salva(int cdUsuario);
    // Loads a quote for change taking its in-use mark; the message to show when refused.
    QString carrega(int numeroOrcamento, const std::function<QString(int)>& nomeProduto);
    // Deletes the loaded quote.
    Resultado exclui() const;
    // Releases the in-use mark of the loaded quote (clearing, closing, switching the mode).
    void libera();

    TOrcamentoCliente paraGravar() const;

private:
    void recalcula();

    int m_casas;
    QList<Linha> m_linhas;
    Currency m_bruto, m_liquido;
    double m_desconto = 0;
    bool m_reservado = false;
    // The quote as loaded (holding its in-use mark): a change is refused when the stored one differs.
    std::optional<TOrcamentoCliente> m_lido;
};

} // namespace zv::vendas::orcamento
