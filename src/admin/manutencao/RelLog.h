#pragma once
#include "admin/manutencao/ConsultaLog.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/TelaMdi.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace zv::admin::manutencao {

// The event option of a position of the viewer's option list: 0 ("TODOS") and positions outside
// 1..33 give an empty code. Positions equal their codes except 21..24 ("ALTERAÇÕES PELO VORN_FISCAL",
// "ORDEM DE SERVIÇO", "BACKUP DO SISTEMA", "OUTROS" hold codes 22, 23, 24, 21).
QString codigoDaPosicao(int posicao);

// The indented form of a changed-data XML document (declaration kept); throws zv::Erro when the
// text is not well-formed.
QString xmlIndentado(const QString& xml);

} // namespace zv::admin::manutencao

// "Consulta o log de eventos de cada usuário no sistema": the event log filtered by user, launch,
// option and period; prints the list, finds a launch (F3) and shows a row's changed data.
class TFrmRelLog : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmRelLog(QWidget* parent = nullptr);

    QComboBox* CmbUsuario;
    QComboBox* cmbOpcao;
    QLineEdit* Edit1;
    QDateEdit* data1;
    QDateEdit* data2;
    QTableView* DBGrid1;
    QStandardItemModel* ADOQryLog;
    QLabel* LblListados;
    QLabel* lblValorTotalCancelamento;
    QPushButton* BtnSetup;
    QPushButton* BtnSair;

    // Runs the list query with the filters as they stand.
    void AtualizaConsulta();
    void CarregaUsuarios();
    // The printed report over the filters as they stand (the print button previews it).
    std::unique_ptr<class TfrmRelLogEventos> montaRelatorio();
    void ImprimeLog();
    // Moves to the first listed row whose launch is `lancamento` exactly; false when none.
    bool procuraLancamento(const QString& lancamento);
    void ProcuraLanamentos1Click();
    void DBGrid1DblClick();

    zv::admin::manutencao::FiltroLog filtro() const;
    // The list position of the option box's text, -1 when the text is no entry.
    int posicaoOpcao() const;

protected:
    void FormCreate() override;

private:
    bool m_carregando = false;
};

// The printed event log ("Log de eventos") over the company header of the newer report base.
class TfrmRelLogEventos : public TformMDRel3 {
    Q_OBJECT
public:
    // `cabecalho`: the period, user, launch, event and count texts; `cancelamentos` prints the total.
    TfrmRelLogEventos(const zv::admin::manutencao::FiltroLog& filtro, const QStringList& cabecalho, bool cancelamentos,
                      QWidget* parent = nullptr);

private:
    bool m_cancelamentos;
};

// "O que mudou?": who changed, when, and the changed data of one event-log row, indented.
class TfrmHistoricoDiff : public QDialog {
    Q_OBJECT
public:
    TfrmHistoricoDiff(const QString& operador, const QString& data, const QString& xml, QWidget* parent = nullptr);

    QLabel* lblOperador;
    QLabel* lbldtData;
    QPlainTextEdit* memoDadosAlteracao;
};
