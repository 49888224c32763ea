#pragma once
#include "domain/entrada/ItensEntrada.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zv::recebimento {

// "Informações do Produto": the read-only detail of one receipt item (quantities, costs, prices
// and taxes) on the pages "Dados" and "Impostos", stepping through the receipt screen's items.
class TfrmInfoTributariaEntrada : public QDialog {
    Q_OBJECT
public:
    // `itens` answers the receipt screen's current item list.
    TfrmInfoTributariaEntrada(std::function<QList<TItensEntrada>()> itens, QWidget* parent = nullptr);

    // Index of the item shown in the receipt screen's list.
    int ponteiro = 0;
    // Fills every field from the item; false (nothing filled) without one.
    bool preencherCampos(const TItensEntrada* item);
    // Shows the item at `posicao` of the receipt's list (none outside it).
    bool mostraItem(int posicao);

    QTabWidget* PageControl1;
    QPushButton* BtnMdPrimeiro;
    QPushButton* BtnMdAnterior;
    QPushButton* BtnMdProximo;
    QPushButton* BtnMdUltimo;
    QPushButton* btnFechar;
    QLineEdit* campo(const QString& nome) const { return m_campos.value(nome); }

    void BtnMdPrimeiroClick();
    void BtnMdAnteriorClick();
    void BtnMdProximoClick();
    void BtnMdUltimoClick();

    // The grid popup "Exibir informações do produto" of the receipt screen `dono`: the dialog of
    // that screen (created on first use and kept, so a later grid click or entering the grid shows
    // that row's item in it) on the item at `posicao`, shown modally.
    static void abre(QWidget* dono, const QList<TItensEntrada>& itens, int posicao);

private:
    std::function<QList<TItensEntrada>()> m_itens;
    QHash<QString, QLineEdit*> m_campos;
};

} // namespace zv::recebimento
