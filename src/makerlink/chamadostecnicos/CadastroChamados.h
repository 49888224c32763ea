#pragma once
#include "frame/forms/MdCadastro.h"
#include "makerlink/chamadostecnicos/CamposChamado.h"
#include "makerlink/chamadostecnicos/FiltrosListaTela.h"
#include "makerlink/chamadostecnicos/ListaChamados.h"
#include "makerlink/chamadostecnicos/ModeloChamado.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class TGrupoOpcoes;

// The base of the two service-call registers ("Cadastro de Chamados"): the three pages' tabs, the
// "&Baixa" button, the list page's filters and list, the data-page fields both registers have
// (each register creates and lays them out) and the handlers they share over ModeloChamado: new,
// change, settle, cancel, delete, opening a listed call, locking the fields.
class TFrmCadastroChamados : public TFrmMdCadastro {
    Q_OBJECT
public:
    // List page.
    QDateEdit* dtInic = nullptr;
    QDateEdit* dtFin = nullptr;
    TGrupoOpcoes* RGStatus = nullptr;
    TGrupoOpcoes* RGTipo = nullptr;
    TGrupoOpcoes* RGPubPriv = nullptr;
    QComboBox* CbnmCliente = nullptr;
    QLabel* LblListados = nullptr;
    // Data page.
    QLineEdit* EdtNChamado = nullptr;
    QDateEdit* DTData = nullptr;
    QLineEdit* EdtHoraMarcada = nullptr;
    QComboBox* CBTipo = nullptr;
    QComboBox* CBStatus = nullptr;
    QComboBox* CBTecnico = nullptr;
    QComboBox* CBCodigoTec = nullptr;
    QComboBox* CBCliente = nullptr;
    QComboBox* CBCodigocli = nullptr;
    QLineEdit* EdtContato = nullptr;
    QLineEdit* EdtTipoContrato = nullptr;
    QPlainTextEdit* MMcausa = nullptr;
    QPlainTextEdit* MMSolucao = nullptr;
    QLineEdit* EdtDataChegada = nullptr;
    QLineEdit* EdtHoraChegada = nullptr;
    QLineEdit* EdtDataSaida = nullptr;
    QLineEdit* EdtHoraSaida = nullptr;
    // The call's materials: code, description, quantity, unit value, total, exit.
    QTableWidget* SgItemChamado = nullptr;
    QPushButton* BtnBaixa = nullptr;

    const zv::chamadostecnicos::ModeloChamado& modelo() const { return m_modelo; }

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void DBGrid1DblClick() override;
    // Leaving a save undone on the list page; "&Baixa" only on the data page of a listed call.
    void PgCtrolMdCadastroChange() override;
    void BtnBaixaClick();

protected:
    TFrmCadastroChamados(zv::chamadostecnicos::VarianteChamado variante, zv::chamadostecnicos::OpcoesFiltrosTela filtros,
                         zv::chamadostecnicos::OpcoesLista lista, QWidget* parent);
    // Creates the shared data-page fields on `pagina` (the register lays them out): the kinds
    // offered, the masked times and dates checked when left, the memos, the required marks of
    // kind, technician, customer, requester and customer type, the technician's code kept in step.
    void criaCamposDados(QWidget* pagina, const QStringList& tipos);
    // The materials grid's columns.
    enum ColunaItem { ColCodigo, ColDescricao, ColQtd, ColValor, ColTotal, ColSaida };
    // The grid holds `itens`, one row each; quantity and unit value also kept as numbers.
    void mostraItens(const QList<TItemChamado>& itens);
    // The end of a register's construction, once its pages exist: the look-up lists filled, the
    // fields locked, the list shown.
    void concluiCriacao();
    // Technicians, customers and the list's customer names.
    virtual void preencheListas();
    // The chosen customer's code and what the register shows of him (none without a choice): run
    // when the choice changes, also when a name typed over it undoes it.
    virtual void CBClienteChange();
    // After the settle state is entered (status "Fechado", both dates today): the register's own
    // defaults, before the solution takes the focus.
    virtual void iniciaBaixa() {}

    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    // Arrival and departure open only for a change or a settle; the status is fixed on "Aberto"
    // while a call is created; a settle changes only the solution, the arrival and the departure.
    void HabilitaCampos(bool habilita) override;
    // The number proposed, today's date, the current time as the scheduled time, status "Aberto".
    void NovoRegistro() override;
    bool Exclui() override;

    zv::chamadostecnicos::CamposDadosChamado camposDados() const;
    zv::chamadostecnicos::FiltroListaChamados filtroLista(int campoFiltro, const QString& texto) const;

    zv::chamadostecnicos::ModeloChamado m_modelo;

private:
    zv::chamadostecnicos::OpcoesFiltrosTela m_opcoesFiltros;
    zv::chamadostecnicos::OpcoesLista m_opcoesLista;
};
