#pragma once
#include "fiscal/nfe/AuditoriaNumeracao.h"
#include "frame/forms/TelaMdi.h"

#include <atomic>
#include <functional>

class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QThread;
class TGrupoOpcoes;

namespace zv::fiscal {

// "Consulta NF emitidas": the technician's audit of the invoice numbers of one month. The audit
// runs on a worker thread with a connection of its own; the screen cannot close while it runs
// (and waits for it when destroyed); a database error ends the run idle and reported.
class TFrmConsultaNFemitidas : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmConsultaNFemitidas(QWidget* parent = nullptr);
    ~TFrmConsultaNFemitidas() override;

    void BtnConsultarClick();
    void BtnSairClick();
    void LimpaGrid();
    // Whether an audit is running (vStatusThead = 0).
    bool emExecucao() const { return vStatusThead.load() == 0; }
    // Waits for a running audit to end (tests, closing the program).
    void aguarda();
    // Runs on the worker before the audit starts (a test holds the run there); empty in the program.
    static std::function<void()>& aoIniciarTrabalho();

    QDateEdit* DtPicInicial;
    TGrupoOpcoes* RGModeloNf;
    TGrupoOpcoes* RGListar;
    QLineEdit* EdtdtUltimaNf;
    QLineEdit* EdtNrUltmaNf;
    QLineEdit* EdtdtInicial;
    QLineEdit* EdtdtFinal;
    QLineEdit* EdtUltNfPeriodo;
    QLineEdit* EdtQtdEmitidas;
    QProgressBar* PgBar1;
    QProgressBar* PgBar2;
    QTableWidget* StGConsulta;
    QPushButton* BtnConsultar;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
    bool FormCloseQuery() override;

private:
    void mostraResumo(const ResumoAuditoria& r);
    void acrescentaLinha(const LinhaAuditoria& l);
    void termina(const QString& erro);
    std::atomic<int> vStatusThead{1};
    QThread* m_trabalho = nullptr;
    int m_linha = 1;
};

} // namespace zv::fiscal
