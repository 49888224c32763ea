#pragma once
#include "people/agendamento/GravacaoAgendamento.h"
#include "people/agendamento/ConsultaAgendamentos.h"
#include "people/parametros/CadastroParametro.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Customer contact scheduling ("Agendamento"): books the day on which a customer's seller contacts
// the customer for a pre-sale, lists the bookings and prints them by seller. The settlement
// (dt_baixa) is written elsewhere and only read here. The menu opens it for every user; writing
// and printing need the rights of tag 868.
class TfrmCdAgendamento : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TfrmCdAgendamento(QWidget* parent = nullptr);

    // --- List page ---
    TGrupoOpcoes* rgBaixa; // "Já baixadas": "Sim" lists only settled bookings

    // --- Data page ---
    QComboBox* cbxCliente;
    QLineEdit* edtVendedor;
    QDateEdit* dtAgendamento;
    QPlainTextEdit* mmObservacao;
    QLineEdit* edtCdCliente;  // hidden
    QLineEdit* edtCdVendedor; // hidden
    QLineEdit* edtID;         // hidden

    // --- Print page ---
    QComboBox* CbxCliente2;
    QComboBox* CbxVendedor2;
    QLineEdit* EdtcdCliente2;  // hidden
    QLineEdit* EdtCdVendedor2; // hidden
    TGrupoOpcoes* RgFiltrar;   // "Agendamento", "Baixa"
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QLabel* LblPeriodo;

    void BtnMdExcluirClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void cbxClienteChange();
    void CbxCliente2Change();
    void CbxVendedor2Change();
    void RgFiltrarClick();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    void montaLista();
    void montaDados();
    void montaImpressao();
    // The code of a name among the look-up's entries (the first one of that name); -1 when none.
    // The person a list filled from `lista` (in its order) names: the entry chosen, of two of one
    // name too, else the first of the name typed; -1 for none (or the list's "every one" entry).
    static int indiceDe(const QList<zv::cadastros::TPessoaAgenda>& lista, const QComboBox* caixa);
    static int indiceDe(const QList<zv::cadastros::TPessoaAgenda>& lista, int codigo);
    // Shows the customer's seller, when it is an active employee.
    void mostraVendedor(const QVariant& codigo);

    QList<zv::cadastros::TPessoaAgenda> m_clientes;
    QList<zv::cadastros::TPessoaAgenda> m_vendedores;
    bool m_carregando = false;
    bool m_excluindo = false; // a delete was confirmed: the list then moves as the screen asks
    // The booking as the page holds it.
    zv::cadastros::TDadosAgendamento agendamentoDaTela() const;
    // The booking shown, as the list read it and as the page showed it.
    zv::cadastros::TDadosAgendamento m_lido, m_mostrado;
};
