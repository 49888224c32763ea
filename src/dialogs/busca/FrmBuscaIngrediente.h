#pragma once
#include "dialogs/busca/FormBusca.h"
#include "domain/classificacao/Ingrediente.h"

#include <QPointer>
#include <optional>

// The ingredient search ("Pesquisar Ingrediente"): code, name and group of every ingredient whose
// group exists, by name; filter by "Código" (digits only) or "Ingrediente" (any part of the name,
// case and accents ignored), or "Todos" (the text is ignored). The pick loads the ingredient
// through TNegIngrediente into the caller's result, which the constructor sets to none.
class TFormBuscaIngrediente : public TFormBusca {
    Q_OBJECT
public:
    enum Modo { Todos, Codigo, Ingrediente };

    TFormBuscaIngrediente(QWidget* AOwner, std::optional<TIngrediente>& Ingrediente);

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao) override;
    bool podeEscolher(int codigo) override;
    void Escolhe(int codigo) override;
    QStringList titulos() const override;

private:
    std::optional<TIngrediente>& m_ingrediente;
    std::optional<TIngrediente> m_lido; // the ingredient the pick read, handed back by Escolhe
};

// The open ingredient search, set by TBuscaObjeto::BuscaIngrediente before showing it.
extern QPointer<TFormBuscaIngrediente> FormBuscaIngrediente;
