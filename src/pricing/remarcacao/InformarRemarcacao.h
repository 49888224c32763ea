#pragma once
#include <optional>
#include "frame/forms/TelaMdi.h"

#include "pricing/remarcacao/RemarcacaoManual.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TGrupoOpcoes;

namespace zv::precos {

// "Informar Remarcação dos Preços": looks up the re-markings done and puts pending prices into
// force from a list of marked products (RemarcacaoManual).
class TfrmInformarRemarcacao : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmInformarRemarcacao(QWidget* parent = nullptr);

    QTabWidget* PageControl1;
    // "Remarcações realizadas"
    QWidget* tsRemarcacoes;
    QDateEdit* dtpInicio;
    QDateEdit* dtpFim;
    QComboBox* cbxTipoFiltro;
    QComboBox* cbxFiltro;
    QTableWidget* sgRemarcacao;
    QTableWidget* sgItemRemarcacao;
    QPushButton* btnImprimir;
    // "Remarcação manual"
    QWidget* tsManual;
    TGrupoOpcoes* rgPrecos;
    TGrupoOpcoes* rgFiltro;
    QLabel* lblFiltro;
    QComboBox* cbxNome;
    QLineEdit* edtCodigo;
    QLineEdit* edtLancamento;
    QComboBox* cbxTipoItem;
    QPushButton* btnMontar;
    QPushButton* btnRemarcar;
    QCheckBox* chkTodos;
    QTableWidget* SgDados;
    QLabel* lblTotal;
    QLabel* lblLegendaFigura; // the mark's picture, shown with the legend
    QLabel* lblLegenda;       // which prices a marked row puts into force
    QLabel* pnlMargemNegativa;
    QPushButton* btnImprimirLista;
    QPushButton* btnSair;

    void PesquisaRemarcacoes();
    void MostraItensDe(int linha);
    void rgFiltroClick();
    void MontaLista();
    void Remarcar();
    void MarcaLinha(int linha); // a click on the mark column
    // The new margin of a row from its "P. Alterado", or from the price being typed in its editor.
    void RecalculaMargem(int linha, std::optional<double> precoDigitado = std::nullopt);
    void ImprimeRemarcacoes();
    void ImprimeLista();
    QString ListaItens;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void preencheFiltroTexto();
    void defineMarca(int linha, bool marcada);
    bool marcada(int linha) const;
    QList<int> m_codigosFiltro;
    QList<LinhaListaRemarcacao> m_linhas; // the rows of the last build
};

} // namespace zv::precos
