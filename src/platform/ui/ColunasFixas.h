#pragma once
#include <QObject>

class QTableView;

namespace zv {

// Keeps the first columns of a table in place while the others scroll sideways (a spreadsheet's
// frozen columns): a second view over the same model and selection, laid over the table's left
// edge, scrolling up and down with it. Owned by the table.
class ColunasFixas : public QObject {
public:
    explicit ColunasFixas(QTableView* tabela);

    // How many leading columns stay in place; 0 lets every column scroll.
    void defineQuantidade(int n);
    int quantidade() const { return m_n; }
    // The view drawn over the fixed columns (tests).
    QTableView* vista() const { return m_fixa; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void atualizaColunas();
    void atualizaGeometria();

    QTableView* m_tabela;
    QTableView* m_fixa;
    int m_n = 0;
};

} // namespace zv
