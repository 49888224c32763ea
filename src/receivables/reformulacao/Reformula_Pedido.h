#pragma once
#include "frame/forms/MdCadastro.h"
#include "receivables/reformulacao/ReformulaPedido.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace zv::vendas {
class TfrmRelPedidos;
}

// "Exclusão de itens vendidos": a credit order without any instalment received can lose items or
// quantities (stock back, value, instalments, credit-sale cash row and container loan lowered) and
// change its customer or salesman. The list page lists the customer's orders; the data page holds
// the item grid where each removal is typed; the rules live in ReformulaPedido.h.
class TFrmReform_Pedido : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmReform_Pedido(QWidget* parent = nullptr);

    // The input boxes (order number, quantity to remove); tests answer them.
    using PedeTexto = std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
    static PedeTexto& pedeTexto();
    // How the filled order print is shown (a modal preview); tests read its pages instead.
    using Visualizacao = std::function<void(zv::vendas::TfrmRelPedidos& rel, QWidget* pai)>;
    static Visualizacao& visualizacao();

    // List page.
    QPushButton* BtnLocalizar;
    QDateEdit* DtInicial;
    QDateEdit* Dt_Final;
    QTableWidget* DBGrid2;
    // Data page.
    QLineEdit* Edit5;
    QLineEdit* Edit4;
    QLineEdit* EdtCdCliente;
    QComboBox* CmbCliente;
    QLineEdit* EdtcdVendedor;
    QComboBox* CmbVendedor;
    QLabel* Label2;
    QTableWidget* StringGrid1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit6;

    // Handlers.
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void BtnLocalizarClick();
    void CmbConsultaClick() override;
    void EdtConsultaChange() override {}
    void EdtConsultaExit();
    void PgCtrolMdCadastroChange() override;
    // The buttons follow AjustaBotoes: coming into the data page keeps "&Imprimir" for the order.
    void TBSheetMdCadastroDadosEnter() override {}
    void StringGrid1DblClick();
    void CarregaPedidos();
    // The button states of the screen: 0 browsing the list, 1 editing, 2 viewing an order.
    void AjustaBotoes(int estado);

protected:
    void FormCreate() override;
    void FormClose() override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem&, const QModelIndex&) override {}
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;

private:
    void CarregaItens();
    void CalculaTotais();
    void PreencheItens();
    void preencheListas();
    void habilitaMudancas(bool habilita);
    void escolheNome(QComboBox* lista, QLineEdit* codigo);
    void saiCodigo(QLineEdit* codigo, QComboBox* lista);
    QList<zv::receber::reformulacao::ItemPedido> itensDaGrade() const;
    void escreveTotais(const zv::receber::reformulacao::TotaisReformulacao& t);
    QString pedidoAtual() const;

    QList<zv::receber::reformulacao::ItemPedido> m_itens;
    std::optional<qint64> m_versao; // the order's stamp, read before m_itens
    QString m_pedidoUnico; // the order found by number; empty: the period's list
    QString m_nomeCliente;
    // The order's salesman as this screen last read or changed him (none: no salesman).
    QVariant m_vendedor;
};
