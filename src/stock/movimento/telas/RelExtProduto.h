#pragma once
#include "frame/forms/MdRel.h"
#include "frame/forms/TelaMdi.h"

#include <QDate>
#include <functional>
#include <optional>

class QDateEdit;
class QListWidget;
class QPushButton;

namespace zv::estoque {
struct ExtratoProduto;
}

// "Extrato de produtos": one product's movements of a period, exits on the left, entries on the
// right, each under the stock before it, with the totals and the probable stock at the start.
class TFrmExtProduto : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmExtProduto(const zv::estoque::ExtratoProduto& extrato, const QDate& de, const QDate& ate, QWidget* parent = nullptr);
};

// "Extrato de produto": the filter screen (product list with check marks and the period).
class TFrmExtratoProduto : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmExtratoProduto(QWidget* parent = nullptr);

    void btnMontaListaClick();
    void pesquisaPorCodigo();
    void pesquisaPorReferencia();
    void btnImprimirClick();
    // The checked product's code (kept as the list item's data); none when nothing is checked.
    std::optional<int> produtoMarcado() const;

    QListWidget* lstProdutos;
    QDateEdit* dtpInicio;
    QDateEdit* dtpFim;
    QPushButton* btnMontaLista;
    QPushButton* btnLocalizarCod;
    QPushButton* btnLocalizarRef;
    QPushButton* btnImprimir;
    QPushButton* btnSair;
    // Asks a text (title, prompt); none when cancelled. Tests answer it.
    std::function<std::optional<QString>(const QString&, const QString&)> pedeTexto;

protected:
    void FormCreate() override;

private:
    bool m_porReferencia = false;
};
