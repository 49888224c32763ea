#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/acompanhamento/ClientesRota.h"

class ListaMarcavel;
class QComboBox;
class QListWidgetItem;
class QPushButton;
class TGrupoOpcoes;

// "Relatório de Clientes por Rota": customers filtered by route, state, ticked cities, district,
// salesman, customer type, person kind and state, printed by route, city and district.
class TfrmRelClienteRota : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmRelClienteRota(QWidget* parent = nullptr);
    void cbUFChange();
    // Keeps "TODAS" and the districts in step after the user toggled a city entry.
    void chklstCidadeClickCheck(QListWidgetItem* item);
    bool CaixasAssentadas();
    void BitBtn1Click();
    // The filter as the boxes stand: a text typed that is no entry of its box is no choice.
    zv::relvendas::FiltroClientesRota filtro() const;

    QComboBox *cbRota, *cbUF, *cbBairro, *cbVendedor, *CBTpCliente;
    ListaMarcavel* chklstCidade;
    TGrupoOpcoes *RgPessoa, *RGAtvInatv;
    QPushButton *BitBtn1, *BitBtn2;

protected:
    void FormCreate() override;

private:
    void montaComboRota();
    void montaComboUF();
    void montaComboCidade(const QString& uf);
    void montaComboBairro(const QStringList& cidades);
    void montaComboVendedor();
    void montaComboTipoCliente();
    void MarcaCidades(bool marca);
    // The codes of the ticked cities, in list order.
    QStringList CidadesMarcadas() const;
};
