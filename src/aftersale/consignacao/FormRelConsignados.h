#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Relatórios para acompanhamento das consignações": where consigned goods are (page "Produtos em
// clientes") and the consignment invoices with their returns (page "Saídas e Retornos"). Only
// reads; the prints are on for the installations the store's settings enable.
class TFormRelConsignados : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFormRelConsignados(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    QWidget* TabProdutosClientes;
    QWidget* TabSaidasRetornos;
    // "Produtos em clientes"
    QLineEdit* EdtCliente;
    QLineEdit* EdtEndereco;
    QPushButton* BtnDestinatario;
    QLineEdit* EdtProduto;
    QPushButton* SpeedButton1;
    QLineEdit* EdtLote;
    // "Saídas e Retornos"
    QLineEdit* EdtProduto2;
    QPushButton* SpeedButton3;
    QLineEdit* EdtLote2;
    QLineEdit* EdtNotaFiscal;
    QLineEdit* EdtCliente2;
    QLineEdit* EdtEndereco2;
    QPushButton* SpeedButton4;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QCheckBox* ChkSomenteSaldo;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnCancelar;
    QPushButton* BtnMdSair;

    void BtnMdImprimirClick();
    void BtnCancelarClick();
    void RelatorioProdutosEmClientes();
    void RelatorioSaidasRetornos();

protected:
    void FormCreate() override;

private:
    void buscaCliente(QLineEdit* cliente, QLineEdit* endereco);
    void buscaProduto(QLineEdit* produto);
};
