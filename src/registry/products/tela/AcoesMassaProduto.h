#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QPushButton;
class TFrmCdProduto;

namespace zv::cadprodutos {

// The product screen's bulk maintenance from its pop-up menu: the recalculation of costs, margins
// and markups of every listed product, the MVA of the supplier's state pasted into the products
// (auto parts), both behind right 19 "A" and the maintenance password; and the cost view. The
// values come from the price page as it works them out for each product shown in turn; the writes
// are tela/CustosMassa.
class AcoesMassaProduto : public QObject {
public:
    // Builds the hidden buttons of the bulk actions and wires them and the pop-up menu's items.
    explicit AcoesMassaProduto(TFrmCdProduto& tela);

    // "Recalcular markup e margens": right 19 "A" and the maintenance password, then BitBtn2.
    void GravaTrasf1Click();
    // Zero prices corrected (stops on a failure), then the costs, margins and markups of every
    // product of the list stored as the price page works them out, in one transaction.
    void BitBtn2Click();
    // "Colar MVA ..." (auto parts only): right 19 "A" and the maintenance password, then BitBtn1.
    void ColarMVAdocadastrodeestadossomentepAutopeas1Click();
    // The MVA of each product's supplier state into its retained MVA, over every product.
    void BitBtn1Click();
    // "Consulta Custo do Produto...": the cost view of the shown product, modal, with the screen
    // minimised while it is open.
    void CustodeMercadorias1Click();

    // The hidden buttons of the two bulk actions ("&Markup").
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

private:
    // Puts every product of a list statement in the list grid, without loading one: the screen's
    // filters (`comFiltros`) or none, up to `limite` rows.
    void listaParaMassa(bool comFiltros, int limite);
    // Shows each product of the list in turn and runs `porProduto` with its code, with a progress
    // dialog; false when the list is empty.
    bool percorreLista(const QString& titulo, const std::function<void(int codigo)>& porProduto);
    // percorreLista in one transaction, answering how many products ran. On an error nothing is
    // written: the error is logged under `rotina`, `cancelado` recorded in the event log,
    // "Inclusão cancelada" shown and the edit cancelled; answers nothing.
    std::optional<int> percorreEmTransacao(const QString& rotina, const QString& titulo, const QString& cancelado,
                                           const std::function<void(int codigo)>& porProduto);
    // Event-log row of a bulk action run or refused, with the logged-in user.
    void registraMassa(const QString& evento, bool recusa);

    TFrmCdProduto& tela;
};

} // namespace zv::cadprodutos
