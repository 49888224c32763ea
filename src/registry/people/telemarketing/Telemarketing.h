#pragma once
#include "people/telemarketing/GravacaoTelemarketing.h"
#include "people/telemarketing/ConsultaTelemarketing.h"
#include "people/parametros/CadastroParametro.h"
#include "domain/pessoas/Pessoa.h"

#include <QList>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;


// The telemarketing agenda ("Telemarketing"): phone calls to customers, each with the day to call,
// the employee who calls, the dialogue and, once made, the day of the call. The list filters by
// period (days to call or days called), employee, customer type, active state and name or code; a
// contact shows the customer's phones and, on request, its open orders and last purchase. New,
// reschedule and delete need tag 28 "N", "A", "E"; the print 28 "I". A made call is not edited
// again: the next call is a new contact. The list's layout and the data page are
// TelemarketingTela.cpp, the field rules TelemarketingCampos.cpp.
class TFrmTelemaketing : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmTelemaketing(QWidget* parent = nullptr);

    // --- List page ---
    QComboBox* CbxTipoCliente;
    QComboBox* CbxFuncionario;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QLabel* LblPeriodo; // "A Ligar de -->" or "A Ligadas de -->"
    TGrupoOpcoes* RgAtivos;     // "Todos", "Ativos", "Inativos"
    TGrupoOpcoes* RgSituacao1;  // "Todas", "Relizadas", "A Realizar"
    QLabel* LblListados;

    // --- Data page ---
    QLineEdit* EdtCodigo;
    QComboBox* CbxCliente;
    QLineEdit* MskClienteDesde;
    QCheckBox* CkbAtivo;
    QComboBox* CbxfuncDados;
    QLineEdit* MskAlteracao;
    TGrupoOpcoes* RadioGroup1;  // "Relizada", "A Realizar"
    QDateEdit* DtLigarDia;
    QLineEdit* EdtDataChegada;  // the day the call was made, "dd/mm/yyyy" or empty
    QCheckBox* CkbPedidos;
    QLabel* LblTotal;
    QTableWidget* StGridOrcamento;
    QCheckBox* CkbUltimaCompra;
    QLineEdit* MskData;
    QTableWidget* SgTelefone;
    QPlainTextEdit* Memo;
    QProgressBar* PbLeitura;

    // The person search of "*" in the code (the customer search dialog by default; tests replace it).
    static std::function<std::optional<TPessoa>()>& buscaPessoa();

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdImprimirClick() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void RgSituacao1Click();
    void EdtCodigoChange();
    void EdtCodigoExit();
    void EdtCodigoAsterisco();
    void CbxClienteChange();
    void CkbPedidosClick();
    void CkbUltimaCompraClick();
    bool EdtDataChegadaExit();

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
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // Layout (TelemarketingTela.cpp).
    void montaLista();
    void montaDados();
    // Field rules (TelemarketingCampos.cpp).
    void ligaRegrasCampos();
    void carregaTelefones();
    void limpaCliente();
    void aposListar();
    // The call date typed: null when the field is empty or not a date; `valida` says which.
    QDate dataLigacao(bool* valida = nullptr) const;
    // The code after " | " of an employee item; null for "(Todos)" or no item.
    static QVariant codigoItem(const QString& item);
    // The customer code in EdtCodigo (0 when empty).
    int codigoCliente() const;

    zv::cadastros::TFiltroTelemarketing m_filtro; // as the list last ran
    QVariant m_mantido; // the contact just saved, listed until a filter changes
    QList<zv::cadastros::TClienteContato> m_clientes;
    bool m_carregando = false; // the program is filling fields: the field rules stay quiet
    // The contact as the page holds it.
    zv::cadastros::TDadosContato contatoDaTela() const;
    // The contact shown, as the list read it and as the page showed it.
    zv::cadastros::TDadosContato m_lido, m_mostrado;
    bool m_criado = false;
};
