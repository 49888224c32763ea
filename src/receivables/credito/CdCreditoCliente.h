#pragma once
#include "frame/forms/MdCadastro.h"
#include "receivables/credito/ConsultaCredito.h"

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class TGrupoOpcoes;

// "Consulta crédito de clientes": what stands against one customer's credit (returned cheques,
// overdue instalments, open instalments against the limit, store credit), the side figures of
// the last 3, 6 or 12 months, and the prints of the customer (receivables or credits report, items
// sold in the listed launches, receipt of chosen instalments) and the phones. It writes nothing.
// Only the list page is used. The queries are ConsultaCredito's, every value bound.
class TFrmCreditoCliente : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCreditoCliente(QWidget* parent = nullptr);

    // The consulted customer (0: none).
    int CodigoClienteConsulta = 0;
    double vtotal = 0;
    double vcheque = 0;

    // The texts the screen asks (the document, the launch to locate); tests replace it.
    using PedeTexto = std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
    static PedeTexto& pedeTexto();

    void CmbConsultaChange();
    void EdtCdClienteExit();
    void SpeedButton1Click();
    void RgConsultaClick();
    void RadioGroup1Click();
    void BitBtn1Click();
    void BtnMdImprimirClick() override;
    void Relaodeitens1Click();
    void ImprimeRecibodaParcelaSelecionada1Click();
    void LocalizaLanamento1Click();
    void SBtnTelefoneClick();

    QLineEdit* EdtCdCliente;
    QToolButton* SpeedButton1;
    QToolButton* SBtnTelefone;
    QLabel* Lblend;
    QLabel* LblBairro;
    QLabel* LblCPF;
    QLabel* LblRG;
    QLabel* LblRazao;
    TGrupoOpcoes* RgConsulta;
    QLabel* LblValor;
    QLineEdit* EdtValor;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    TGrupoOpcoes* RadioGroup1;
    QPushButton* BitBtn1;
    QLineEdit* EdtQtdCompras;
    QLineEdit* EdtValorCompras;
    QLineEdit* EdtTicketMedio;
    QLineEdit* edtMaiorCompra;
    QLineEdit* edtUltimaCompra;
    QLineEdit* EdtChCompensar;
    QLineEdit* EdtChCompensados;
    QLineEdit* EdtReceber;
    QLineEdit* EdtAtraso;
    QLineEdit* EdtRecebimentos;
    QLabel* Label12;
    QLabel* Label15;
    QProgressBar* ProgressBar1;
    QAction* LocalizaLanamento1;
    QAction* Relaodeitens1;
    QAction* ImprimeRecibodaParcelaSelecionada1;

    QSize sizeHint() const override;

protected:
    void FormCreate() override;
    void FormActivate() override;
    void Help1Click() override;
    void CmbConsultaClick() override;
    void EdtConsultaChange() override {}
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;

private:
    void montaTela();
    void escolheCliente(int codigo);
    void mostraCliente();
    void consulta();
    void limpaFiguras();
    zv::receber::OpcaoCredito opcao() const;
    QDate limiteAtraso() const;
    // The list's rows as read (for the sums and the prints).
    zv::rel::Dados linhasLista() const;

    QList<zv::receber::ClienteCredito> m_clientes;
    std::optional<zv::receber::ClienteCredito> m_cliente;
    bool m_consultando = false;
};
