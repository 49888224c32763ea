#pragma once
#include <QObject>
#include <QString>

class QComboBox;
class QEvent;
class QLineEdit;

namespace zv::cadastros {

// The state / city / municipality block of an address: the city combo lists the `Municipio` rows
// of the chosen state (name shown, IBGE code as item data) and the hidden code edit follows the
// city. A city that matches no municipality (stored long ago, or typed into an editable combo)
// is allowed and carries an empty code. Changing the state empties the city AND its code and
// refills the list, so a code of the former state is never saved with the new one.
//
// Built on a screen's controls, it wires itself: state changes, city chosen or typed, and leaving
// the city. Queries go to the current connection.
class TCidadesEstado : public QObject {
public:
    TCidadesEstado(QComboBox* estado, QComboBox* cidade, QLineEdit* codigo);

    // Lists the municipalities of `uf`; no city chosen, city text and code empty.
    void preenche(const QString& uf);
    // Chooses `cidade` in the list regardless of case and shows its code. With no match the code
    // is empty and an editable combo shows the name as plain text (a list-only combo shows none).
    void seleciona(const QString& cidade);
    // A stored address: the state (its change signal held back), its list and the city.
    void mostra(const QString& uf, const QString& cidade);
    // What a change of state does: refill from the state combo, empty the city and the code.
    void estadoMudou();
    // The list read again for the state now chosen (municipalities registered in another window
    // since), keeping the city shown and its code.
    void atualiza();
    // The code of the city now shown: the matching item's, empty when none matches.
    void acertaCodigo();

    QComboBox* estado() const { return m_estado; }
    QComboBox* cidade() const { return m_cidade; }
    QLineEdit* codigo() const { return m_codigo; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    int indiceCidade(const QString& nome) const;

    QComboBox* m_estado;
    QComboBox* m_cidade;
    QLineEdit* m_codigo;
};

} // namespace zv::cadastros
