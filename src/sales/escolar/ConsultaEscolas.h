#pragma once
#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QSqlQueryModel;
class QTableView;

// "Consulta de Escolas e Séries": picks an existing school list by exercise year, school and
// grade for the student panel of the school book lists. Enter or a double click picks the
// current row; Esc closes without a pick.
class TFrmConsultaEscolas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsultaEscolas(QWidget* parent = nullptr);

    // What a pick writes into the panel: the list code and the school and grade box texts.
    struct Escolha {
        QString cdLista;
        QString escola;
        QString serie;
    };
    const std::optional<Escolha>& escolha() const { return m_escolha; }

    QComboBox* CbxFiltro;
    QComboBox* CbxAno;
    QLineEdit* EdtFiltro;
    QTableView* DBGrid1;
    QSqlQueryModel* AdoQryConsulta;

    // Builds and opens the search (on show and at every change of the filter text).
    void Pesquisa();
    void Escolhe();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::optional<Escolha> m_escolha;
};
