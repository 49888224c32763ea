#pragma once
#include "sales/pagamento/dialogos/DialogoValor.h"

#include <QPair>
#include <functional>
#include <optional>

namespace zv::vendas {

// "Pagamento com Crédito": the customer's credit left by returned goods. By the store's setting
// (Campo_27) the whole value is checked against the available credit ("S" and any other value:
// automatic) or the clerk names the credit launches one by one ("N", "D": selective).
class TfrmPagamentoCredito : public TDialogoValorPagamento {
    Q_OBJECT
public:
    explicit TfrmPagamentoCredito(QWidget* pai = nullptr);

    // The launches chosen in the last selective entry (50 at most): launch number and balance.
    static bool credito_ja_lancado(const QString& lancamento);
    static void guarda_na_array_de_creditos(const QString& lancamento, const QString& valor);
    static void limpar_array_creditos();
    static QList<QPair<QString, QString>> arrayDeCreditos();

    // The input box asking for a launch number (replaced by tests): nothing when cancelled.
    using PedeLancamento = std::function<std::optional<QString>(QWidget* pai)>;
    static PedeLancamento& pedeLancamento();

protected:
    void executaConfirma() override;

private:
    void creditoAutomatico(zv::Currency valor, int cdCliente);
    void creditoSeletivo(zv::Currency valor, int cdCliente);
};

} // namespace zv::vendas
