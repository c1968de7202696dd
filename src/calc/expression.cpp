// SPDX-FileCopyrightText: 2026 The Tamrel project
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/expression.h"

#include "calc/number_rules.h"

#include <cmath>
#include <limits>

namespace tamrel {

struct Expr::Node {
    // 0 for a number, else + - * /, s (single precision), l (log10), ^ (a whole power),
    // ~ (a band, the left child ± the right) or r (a band's edges, left to right, which only
    // a step prints).
    char op = 0;
    int exponent = 0; // of a power
    std::string name;
    double held = 0;
    Decimal shown;
    std::shared_ptr<const Node> left;
    std::shared_ptr<const Node> right;
};

namespace {

using NodePtr = std::shared_ptr<const Expr::Node>;

NodePtr number(std::string name, double held, Decimal shown)
{
    auto node = std::make_shared<Expr::Node>();
    node->name = std::move(name);
    node->held = held;
    node->shown = shown;
    return node;
}

NodePtr operation(char op, NodePtr left, NodePtr right = {})
{
    auto node = std::make_shared<Expr::Node>();
    node->op = op;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
}

int precedence(const Expr::Node& node)
{
    switch (node.op) {
    case '~':
    case 'r':
        return 0;
    case '+':
    case '-':
        return 1;
    case '*':
    case '/':
        return 2;
    case 's':
        return precedence(*node.left);
    default:
        return 3;
    }
}

const char* sign(char op)
{
    switch (op) {
    case '+':
        return " + ";
    case '-':
        return " − ";
    case '*':
        return " × ";
    case '~':
        return " ± ";
    case 'r':
        return " to ";
    default:
        return " ÷ ";
    }
}

// "²", "³", else "^4".
std::string superscript(int exponent)
{
    if (exponent == 2)
        return "²";
    if (exponent == 3)
        return "³";
    return "^" + std::to_string(exponent);
}

std::string print(const Expr::Node& node, bool names)
{
    if (node.op == 0)
        return names && !node.name.empty() ? node.name : node.shown.text();
    if (node.op == 's')
        return print(*node.left, names);
    if (node.op == 'l')
        return "log10(" + print(*node.left, names) + ")";
    if (node.op == '^') {
        const std::string base = print(*node.left, names);
        return (precedence(*node.left) < 3 ? "(" + base + ")" : base) + superscript(node.exponent);
    }
    const auto side = [&](const Expr::Node& child, bool right) {
        const int inner = precedence(child);
        const int outer = precedence(node);
        const bool grouped = inner < outer || (right && inner == outer);
        const std::string text = print(child, names);
        return grouped ? "(" + text + ")" : text;
    };
    return side(*node.left, false) + sign(node.op) + side(*node.right, true);
}

// x × x × … from the left, as the rule functions wrote x³ before they were expressions.
template <typename Number> Number multipliedOut(const Number& base, int exponent)
{
    Number product = base;
    for (int i = 1; i < exponent; ++i)
        product = product * base;
    return product;
}

std::optional<Fraction> exactPower(const Fraction& base, int exponent)
{
    std::optional<Fraction> product = base;
    for (int i = 1; i < exponent && product; ++i)
        product = *product * base;
    return product;
}

double compute(const Expr::Node& node)
{
    switch (node.op) {
    case 0:
        return node.held;
    case 's':
        return static_cast<float>(compute(*node.left));
    case 'l':
        return std::log10(compute(*node.left));
    case '^':
        return multipliedOut(compute(*node.left), node.exponent);
    case '~':
        return compute(*node.left);
    case '+':
        return compute(*node.left) + compute(*node.right);
    case '-':
        return compute(*node.left) - compute(*node.right);
    case '*':
        return compute(*node.left) * compute(*node.right);
    default:
        return compute(*node.left) / compute(*node.right);
    }
}

std::optional<Decimal> apply(char op, const Decimal& a, const Decimal& b)
{
    switch (op) {
    case '+':
        return a + b;
    case '-':
        return a - b;
    case '*':
        return a * b;
    default:
        return divided(a, b);
    }
}

// A calculator's log10 key: the 15 digits it shows. Nothing for 0 or below.
std::optional<Decimal> logarithm(const Decimal& value)
{
    if (value.isNegative() || value.isZero())
        return std::nullopt;
    return Decimal::shownOf(std::log10(value.toDouble()));
}

std::optional<Decimal> applyOne(const Expr::Node& node, const Decimal& value)
{
    if (node.op == 'l')
        return logarithm(value);
    return multipliedOut(value, node.exponent);
}

bool isUnary(const Expr::Node& node)
{
    return node.op == 'l' || node.op == '^';
}

bool isNumber(const Expr::Node& node)
{
    return node.op == 0 || (node.op == 's' && isNumber(*node.left));
}

const Expr::Node& numberOf(const Expr::Node& node)
{
    return node.op == 0 ? node : numberOf(*node.left);
}

// One round of the learner's steps: every operation on two numbers worked out. Nothing
// where one of them is a division by 0.
std::optional<NodePtr> reduced(const NodePtr& node)
{
    if (node->op == 0)
        return node;
    if (node->op == 's')
        return reduced(node->left);
    if (isUnary(*node)) {
        if (!isNumber(*node->left)) {
            const auto inner = reduced(node->left);
            if (!inner)
                return std::nullopt;
            auto copy = std::make_shared<Expr::Node>(*node);
            copy->left = *inner;
            return copy;
        }
        const auto value = applyOne(*node, numberOf(*node->left).shown);
        if (!value)
            return std::nullopt;
        return number({}, value->toDouble(), *value);
    }
    if (node->op == '~' && isNumber(*node->left) && isNumber(*node->right)) {
        const Decimal& centre = numberOf(*node->left).shown;
        const Decimal& margin = numberOf(*node->right).shown;
        const Decimal low = centre - margin;
        const Decimal high = centre + margin;
        return operation('r', number({}, low.toDouble(), low), number({}, high.toDouble(), high));
    }
    if (isNumber(*node->left) && isNumber(*node->right)) {
        const auto value =
            apply(node->op, numberOf(*node->left).shown, numberOf(*node->right).shown);
        if (!value)
            return std::nullopt;
        return number({}, value->toDouble(), *value);
    }
    const auto left = reduced(node->left);
    const auto right = reduced(node->right);
    if (!left || !right)
        return std::nullopt;
    return operation(node->op, *left, *right);
}

std::optional<Fraction> apply(char op, const std::optional<Fraction>& a,
                              const std::optional<Fraction>& b)
{
    if (!a || !b)
        return std::nullopt;
    switch (op) {
    case '+':
        return *a + *b;
    case '-':
        return *a - *b;
    case '*':
        return *a * *b;
    default:
        return divided(*a, *b);
    }
}

// Both values of the node, and what it says where the two print apart.
struct Both {
    double computed;
    std::optional<Decimal> learner;
    std::string said; // "gets 0.100000000000001 for 30.1 − 30, not 0.1", for this operation
    std::optional<Fraction> exact;
};

// The first operation whose two values print apart, post-order; a divisor that is 0 by
// hand but not for the computer is the one to tell, wherever it comes.
struct Divergence {
    std::string first;
    std::string zeroDivisor;
    std::string cut; // the first of the learner's steps that is not exact
};

Both both(const Expr::Node& node, Divergence& divergence)
{
    if (node.op == 0) {
        Both leaf{node.held, node.shown, {}, Fraction::of(node.shown)};
        if (NumberText(node.held) != node.shown.text())
            leaf.said = "keeps " + node.shown.text() + " as " + NumberText(node.held);
        if (divergence.first.empty())
            divergence.first = leaf.said;
        return leaf;
    }
    if (isUnary(node)) {
        const Both inner = both(*node.left, divergence);
        Both result{compute(node), std::nullopt, {}, std::nullopt};
        // A logarithm has no exact fraction; a power of one has.
        if (node.op == '^' && inner.exact)
            result.exact = exactPower(*inner.exact, node.exponent);
        if (!inner.learner)
            return result;
        result.learner = applyOne(node, *inner.learner);
        const std::string what = node.op == 'l'
                                     ? "log10(" + inner.learner->text() + ")"
                                     : inner.learner->text() + superscript(node.exponent);
        if (result.learner && divergence.cut.empty() && node.op == '^' && inner.exact &&
            result.exact && Fraction::of(*result.learner) != result.exact)
            divergence.cut = what + " = " + result.learner->text();
        const std::string learnt = result.learner ? result.learner->text() : "no number at all";
        if (NumberText(result.computed) != learnt)
            result.said =
                "gets " + NumberText(result.computed) + " for " + what + ", not " + learnt;
        if (divergence.first.empty())
            divergence.first = result.said;
        return result;
    }
    if (node.op == '~') {
        // The band's value is its centre's; its edges come with the work.
        return both(*node.left, divergence);
    }
    if (node.op == 's') {
        const Both inner = both(*node.left, divergence);
        Both kept{static_cast<float>(inner.computed), inner.learner, inner.said, inner.exact};
        if (inner.learner && NumberText(kept.computed) != inner.learner->text()) {
            kept.said = "keeps " + inner.learner->text() + " in single precision, as " +
                        NumberText(kept.computed);
            if (divergence.first.empty())
                divergence.first = kept.said;
        }
        return kept;
    }
    const Both left = both(*node.left, divergence);
    const Both right = both(*node.right, divergence);
    Both result{compute(node), std::nullopt, {}, apply(node.op, left.exact, right.exact)};
    if (!left.learner || !right.learner)
        return result;
    result.learner = apply(node.op, *left.learner, *right.learner);
    if (result.learner && divergence.cut.empty()) {
        const auto byHand =
            apply(node.op, Fraction::of(*left.learner), Fraction::of(*right.learner));
        if (byHand && Fraction::of(*result.learner) != byHand)
            divergence.cut = left.learner->text() + sign(node.op) + right.learner->text() + " = " +
                             result.learner->text();
    }
    const std::string learnt = result.learner ? result.learner->text() : "no number at all";
    if (NumberText(result.computed) != learnt)
        result.said = "gets " + NumberText(result.computed) + " for " + left.learner->text() +
                      sign(node.op) + right.learner->text() + ", not " + learnt;
    if (divergence.first.empty())
        divergence.first = result.said;
    if (!result.learner && divergence.zeroDivisor.empty() && !right.said.empty())
        divergence.zeroDivisor = right.said + ", and divides by that";
    return result;
}

} // namespace

Expr::Expr(std::shared_ptr<const Node> node)
    : node_(std::move(node))
{
}

Expr::Expr(double value)
    : node_(number({}, value, Decimal::shownOf(value)))
{
}

Expr Expr::named(std::string name, double value)
{
    return Expr(number(std::move(name), value, Decimal::shownOf(value)));
}

Expr Expr::named(std::string name, double held, double shown)
{
    return Expr(number(std::move(name), held, Decimal::shownOf(shown)));
}

Expr Expr::placeholder(std::string name)
{
    return Expr(number(std::move(name), std::numeric_limits<double>::quiet_NaN(), Decimal()));
}

Expr operator+(const Expr& a, const Expr& b)
{
    return Expr(operation('+', a.node_, b.node_));
}

Expr operator-(const Expr& a, const Expr& b)
{
    return Expr(operation('-', a.node_, b.node_));
}

Expr operator*(const Expr& a, const Expr& b)
{
    return Expr(operation('*', a.node_, b.node_));
}

Expr operator/(const Expr& a, const Expr& b)
{
    return Expr(operation('/', a.node_, b.node_));
}

Expr Expr::single() const
{
    return Expr(operation('s', node_));
}

Expr log10(const Expr& x)
{
    return Expr(operation('l', x.node_));
}

Expr Expr::power(int exponent) const
{
    auto node = std::make_shared<Node>();
    node->op = '^';
    node->exponent = exponent < 1 ? 1 : exponent;
    node->left = node_;
    return Expr(node);
}

Expr Expr::plusMinus(const Expr& margin) const
{
    return Expr(operation('~', centre().node_, margin.node_));
}

Expr Expr::centre() const
{
    return node_->op == '~' ? Expr(node_->left) : *this;
}

std::string Expr::formula() const
{
    return print(*node_, true);
}

std::string Expr::filled() const
{
    return print(*node_, false);
}

double Expr::computed() const
{
    return compute(*node_);
}

Expr::Worked Expr::work() const
{
    Worked worked;
    Divergence divergence;
    const Both values = both(*node_, divergence);
    worked.divergence = divergence.zeroDivisor.empty() ? divergence.first : divergence.zeroDivisor;
    worked.computed = values.computed;
    worked.learner = values.learner;
    worked.exact = values.exact;
    worked.cut = divergence.cut;
    if (node_->op == '~') {
        worked.computedLow = values.computed - compute(*node_->right);
        worked.computedHigh = values.computed + compute(*node_->right);
        Divergence ignored;
        const auto margin = both(*node_->right, ignored).learner;
        if (values.learner && margin) {
            worked.low = *values.learner - *margin;
            worked.high = *values.learner + *margin;
        }
    }
    NodePtr at = node_;
    while (!isNumber(*at) && at->op != 'r') {
        const auto next = reduced(at);
        if (!next)
            break;
        at = *next;
        worked.steps.push_back("= " + print(*at, false));
    }
    return worked;
}

} // namespace tamrel
